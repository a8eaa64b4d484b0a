#include "piles/capacity/pile_checks.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "core/checked_math.h"
#include "core/combinations.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "piles/capacity/pile_errors.h"
#include "piles/capacity/pile_factors.h"
#include "piles/capacity/pile_records.h"
#include "piles/capacity/settlement_check.h"

namespace vantora {

namespace {

Single Rapporto(Single domanda, Single resistenza) {
    return ASingolo(Dividi(std::fabs(static_cast<double>(domanda)), static_cast<double>(resistenza)));
}

Single Quoziente(Single a, Single b) { return ASingolo(Dividi(a, b)); }

}  // namespace

void VerificaPaliElemento(Long indicePali, Long numeroPali, Long elemento) {
    Long c = 0;
    Long p = 0;
    try {
        RisultatoPali& ris = Ris.RisultatiPali[indicePali];
        if (!RisultatoPaliCalcolato(ris) || ris.Pali.limite() < numeroPali) throw std::out_of_range("pali");
        const Elemento& el = Mod.Elementi[elemento];
        const Integer numComb = static_cast<Integer>(el.NumComb);
        for (c = 1; c <= numComb; ++c) {
            const CombElemento& cmb = Mod.CombElementi(elemento, c);
            bool portanza = Mod.NumCmbValidePortanza != 0 && CombUsataPortanza(cmb.Tipo, cmb.Sisma);
            Single fp = 1, fs = 1, fb = 1, ft = 1, ftr = 1;
            if (portanza) {
                p = 1;
                const Esito esito = CoefficientiParzialiPalo(elemento, c, fp, fs, fb, ft, ftr);
                if (!esito) {
                    // No usable factors: no ratio is formed for this combination.
                    if (!esito.mostrato) MostraMessaggio(esito.messaggio, kTitoloErroriPali, Icona::Avviso);
                    portanza = false;
                }
            }
            for (p = 1; p <= numeroPali; ++p) {
                RisultatoPalo& palo = ris.Pali[p];
                if (portanza) {
                    const Single rp = Quoziente(ris.PortataPunta, fp);
                    const Single rs = Quoziente(ris.PortataLaterale, fs);
                    const Single rb = Quoziente(ris.PortataBulbo, fb);
                    const Single rst = Quoziente(ris.PortataLaterale, ft);
                    const Single rbt = Quoziente(ris.PortataBulbo, ft);
                    const Single rc = rs + rp + rb - ris.AttritoNegativo - ris.PesoPalo;
                    const Single rt = rbt + rst + ris.PesoPalo;
                    ris.ResistenzaCompressione[c] = rc;
                    ris.ResistenzaTrazione[c] = rt;

                    const Single n = palo.SforzoAssiale[c];
                    if (n >= 0) {
                        palo.RapportoTrazione[c] = Rapporto(n, rt);
                        palo.RapportoCompressione[c] = 0;
                        if (palo.RapportoTrazione[c] > 1.0f) palo.StatoVerticale[c] = kStatoTrazioneNonVerificata;
                    } else if (rc > 0) {
                        palo.RapportoCompressione[c] = Rapporto(n, rc);
                        palo.RapportoTrazione[c] = 0;
                        if (palo.RapportoCompressione[c] > 1.0f)
                            palo.StatoVerticale[c] = kStatoCompressioneNonVerificata;
                    } else {
                        palo.StatoVerticale[c] = kStatoCompressioneSoloPeso;
                        palo.RapportoCompressione[c] = kRapportoPaloNonCalcolabile;
                        palo.RapportoTrazione[c] = 0;
                    }

                    const Single h = palo.PortataTrasversale[c];
                    if (h > 0) {
                        const Single rtr = Quoziente(h, ftr);
                        palo.ResistenzaTrasversale[c] = rtr;
                        palo.RapportoOrizzontale[c] = Rapporto(palo.SforzoTrasversale[c], rtr);
                        if (palo.RapportoOrizzontale[c] > 1.0f)
                            palo.StatoOrizzontale[c] = kStatoOrizzontaleNonVerificata;
                    } else {
                        palo.StatoOrizzontale[c] = kStatoOrizzontaleNonCalcolabile;
                        palo.ResistenzaTrasversale[c] = kRapportoPaloNonCalcolabile;
                        palo.RapportoOrizzontale[c] = kRapportoPaloNonCalcolabile;
                    }
                }
                // Settlement of the pile in the combination.
                if (Mod.NumCmbCedimenti != 0 && CombUsataCedimenti(cmb.Tipo, cmb.Sisma))
                    palo.Cedimento[c] = CedimentoPalo(elemento, cmb.Tipo, palo.SforzoAssiale[c]);
            }
        }
    } catch (const std::exception& ex) {
        MostraErrorePalo(kTagVerifichePali, ex,
                         "\r\nControllare Fond " + std::to_string(indicePali) + ", palo " + std::to_string(p) +
                             ", cmb " + std::to_string(c));
    }
}

}  // namespace vantora
