/*
 * Turns a set of changed result families into cleared flags of Mod and the sentence that reports
 * them. ConfermaModifica intersects the changed set with the families flagged done, zeroes those
 * flags, then has TestoAvvisoModifica build the text from both sets. ElencoFamiglie picks the
 * names, trying the groups before the single families. Everything walks TabellaFamiglie, which
 * ties a family to its flag and names, so a family without a row could be neither cleared nor
 * named.
 */
#include "present/settings/modifica_lavoro.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/numtext.h"
#include "core/platform/messages.h"
#include "present/window/esegui.h"
#include "present/window/stato_finestra.h"

namespace vantora::ui {

namespace {

bool Inglese() { return Mod.LinguaInglese != 0; }

}  // namespace

Famiglie Famiglie::operator|(const Famiglie& altre) const {
    Famiglie r = *this;
    for (std::size_t i = 0; i < presenti_.size(); ++i) r.presenti_[i] = presenti_[i] || altre.presenti_[i];
    return r;
}

Famiglie Famiglie::operator&(const Famiglie& altre) const {
    Famiglie r;
    for (std::size_t i = 0; i < presenti_.size(); ++i) r.presenti_[i] = presenti_[i] && altre.presenti_[i];
    return r;
}

// Row order is not the enum order: WinklerSup is third in the enum but last here. Rows must
// therefore be matched by `famiglia`, never indexed by the enum value. Reordering rows changes the
// order of names in the warning.
const std::array<RigaFamiglia, kNumeroFamiglie>& TabellaFamiglie() {
    static const std::array<RigaFamiglia, kNumeroFamiglie> tabella = {{
        {Famiglia::PortanzaSup, &Modello::FlagPortanzaSup, "di portanza delle fondazioni superficiali",
         "shallow foundations capacity calculations"},
        {Famiglia::CedimentiSup, &Modello::FlagCedimentiSup, "sui cedimenti delle fondazioni superficiali",
         "shallow foundations settlement calculations"},
        {Famiglia::PortanzaPali, &Modello::FlagPortanzaPali, "di portanza dei pali", "pile capacity calculations"},
        {Famiglia::CedimentiPali, &Modello::FlagCedimentiPali, "sui cedimenti dei pali",
         "pile settlement calculations"},
        {Famiglia::WinklerPali, &Modello::FlagWinklerPali, "delle costanti di Winkler dei pali",
         "pile Winkler constant calculations"},
        {Famiglia::WinklerSup, &Modello::FlagWinklerSup, "delle costanti di Winkler delle fondazioni superficiali",
         "shallow foundations Winkler constant calculations"},
    }};
    return tabella;
}

// Order matters, because PortanzaPali and CedimentiPali each belong to two groups and the first
// group that qualifies claims them. With all four families changed and done, the first two groups
// are used and the third is skipped.
const std::array<GruppoFamiglie, 3>& GruppiFamiglie() {
    static const std::array<GruppoFamiglie, 3> gruppi = {{
        {{Famiglia::PortanzaSup, Famiglia::PortanzaPali}, "di portanza", "capacity calculations"},
        {{Famiglia::CedimentiSup, Famiglia::CedimentiPali}, "sui cedimenti", "settlement calculations"},
        {{Famiglia::PortanzaPali, Famiglia::CedimentiPali}, "di portanza e cedimenti dei pali",
         "pile capacity and settlement calculations"},
    }};
    return gruppi;
}

// Any nonzero flag counts as done, not just 1.
Famiglie FamiglieEseguite() {
    Famiglie eseguite;
    for (const RigaFamiglia& r : TabellaFamiglie()) eseguite.con(r.famiglia, Mod.*r.flag != 0);
    return eseguite;
}

std::string ElencoFamiglie(const Famiglie& annullate, const Famiglie& cambiate) {
    const bool inglese = Inglese();
    // Each name stands where its first family stands in the table.
    std::vector<std::pair<std::size_t, std::string>> nomi;
    Famiglie nominate;
    for (const GruppoFamiglie& g : GruppiFamiglie()) {
        // A group is passed over when one of its families did not change, when an earlier group
        // already named one of them, or when none is being cleared. Example: PortanzaSup,
        // PortanzaPali and CedimentiPali all changed and done. The first group matches, the second
        // lacks CedimentiSup, the third overlaps on PortanzaPali, so CedimentiPali is named alone:
        // "di portanza e sui cedimenti dei pali".
        if ((g.famiglie & cambiate) != g.famiglie || (g.famiglie & nominate) != Famiglie{} ||
            (g.famiglie & annullate).nessuna())
            continue;
        // The search needs no bound as long as each group holds at least one family that has a row
        // in the table.
        std::size_t primo = 0;
        while (!g.famiglie.ha(TabellaFamiglie()[primo].famiglia)) ++primo;
        nomi.emplace_back(primo, inglese ? g.inglese : g.italiano);
        // The whole group is marked, even a family that is not being cleared; the loop below names
        // only cleared ones, so this hides nothing.
        nominate = nominate | g.famiglie;
    }
    for (std::size_t i = 0; i < TabellaFamiglie().size(); ++i) {
        const RigaFamiglia& r = TabellaFamiglie()[i];
        if (annullate.ha(r.famiglia) && !nominate.ha(r.famiglia))
            nomi.emplace_back(i, inglese ? r.inglese : r.italiano);
    }
    // Groups were added first, so the names are put back in table order here. Positions cannot
    // tie, since a family is named only once.
    std::stable_sort(nomi.begin(), nomi.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string elenco;
    for (std::size_t i = 0; i < nomi.size(); ++i) {
        // With three names, i = 1 adds ", " and i = 2, the last, adds the conjunction.
        if (i > 0) elenco += i + 1 == nomi.size() ? (inglese ? " and " : " e ") : ", ";
        elenco += nomi[i].second;
    }
    return elenco;
}

std::string TestoAvvisoModifica(const OggettoModifica& oggetto, const Famiglie& annullate, const Famiglie& cambiate) {
    const std::string elenco = ElencoFamiglie(annullate, cambiate);
    if (Inglese())
        return std::string("The variation of ") + oggetto.inglese + " results in the cancellation of " + elenco + ".";
    return std::string("La variazione ") + oggetto.italiano + " comporta l'annullamento dei calcoli " + elenco +
           " eseguiti";
}

// The cleared set doubles as the changed set, so a group name appears only when all its families
// are cleared.
std::string TestoAvvisoModifica(const OggettoModifica& oggetto, const Famiglie& annullate) {
    return TestoAvvisoModifica(oggetto, annullate, annullate);
}

Famiglie ConfermaModifica(const Famiglie& cambiate, const OggettoModifica& oggetto, bool avvisa) {
    // Taken before the flags are zeroed; afterwards FamiglieEseguite would no longer report these
    // families.
    const Famiglie annullate = cambiate & FamiglieEseguite();
    if (annullate.nessuna()) return annullate;
    for (const RigaFamiglia& r : TabellaFamiglie())
        if (annullate.ha(r.famiglia)) Mod.*r.flag = 0;
    if (!avvisa) return annullate;
    // Both sets are passed so that a group can be named when only part of it was done: if both
    // bearing families changed but only PortanzaSup had results, the text says "di portanza".
    MostraMessaggio(TestoAvvisoModifica(oggetto, annullate, cambiate), TitoloAvviso(), Icona::Avviso);
    // A view of results goes back to the model: what it shows may be gone.
    if (StatoFinestra().TipoVista != 0) AzzeraVideo();
    return annullate;
}

}  // namespace vantora::ui
