/*
 * Maps the two change flags, shallow and piled, to three result families each and hands the
 * resulting set to ConfermaModifica.
 */
#include "present/editors/conferma_stratigrafie.h"

namespace vantora::ui {

Famiglie FamiglieStratigrafie(const StratigrafieModificate& cambiate) {
    Famiglie f;
    f.con(Famiglia::PortanzaSup, cambiate.superficiali)
        .con(Famiglia::CedimentiSup, cambiate.superficiali)
        .con(Famiglia::WinklerSup, cambiate.superficiali);
    // Independent of the shallow flag: with both set, f holds all six families.
    f.con(Famiglia::PortanzaPali, cambiate.pali)
        .con(Famiglia::CedimentiPali, cambiate.pali)
        .con(Famiglia::WinklerPali, cambiate.pali);
    return f;
}

Famiglie ConfermaStratigrafie(const StratigrafieModificate& cambiate) {
    return ConfermaModifica(FamiglieStratigrafie(cambiate), kStratigrafie);
}

}  // namespace vantora::ui
