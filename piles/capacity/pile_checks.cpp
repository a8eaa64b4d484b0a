#include "piles/capacity/pile_checks.h"

#include <cmath>
#include <exception>
#include <optional>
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

bool Positivo(Single v) { return std::isfinite(v) && v > 0; }

}  // namespace

VerifichePaliEseguite VerificaPaliElemento(Long indicePali, Long numeroPali, Long elemento) {
    VerifichePaliEseguite fatte;
    Long c = 0;
    Long p = 0;
    try {
        RisultatoPali& ris = Ris.RisultatiPali[indicePali];
        if (!RisultatoPaliCalcolato(ris) || ris.Pali.limite() < numeroPali) throw std::out_of_range("pali");
        const Elemento& el = Mod.Elementi[elemento];
        const Integer numComb = static_cast<Integer>(el.NumComb);
        bool segnalato = false;  // one message per element for unusable factors
        // An element without limit loads (a failure wedge or a tip beyond the
        // stratigraphy) forms its resistances from nothing: no axial check.
        const bool capacita = ris.Stato != kStatoCuneoOltreStratigrafia && ris.Stato != kStatoPuntaOltreStratigrafia;
        // A restrained toe: the pile's elastic shortening, worked out once for
        // the element when the first settlement asks for it.
        std::optional<AccorciamentoPalo> accorciamento;
        for (c = 1; c <= numComb; ++c) {
            const CombElemento& cmb = Mod.CombElementi(elemento, c);
            bool portanza = Mod.NumCmbValidePortanza != 0 && CombUsataPortanza(cmb.Tipo, cmb.Sisma);
            Single fp = 1, fs = 1, fb = 1, ft = 1, ftr = 1;
            // Which checks the factors of the combination allow: a factor that
            // is not positive gives no design resistance for the checks that
            // divide by it. Those checks are marked not calculable (code 20
            // for a compressed pile, code 30 for the transverse check, -1
            // ratios) so that they never read as satisfied.
            bool compressione = true, trazione = true, trasversale = true;
            if (portanza) {
                p = 1;
                const Esito esito = CoefficientiParzialiPalo(elemento, c, fp, fs, fb, ft, ftr);
                if (!esito) {
                    if (!segnalato && !esito.mostrato)
                        MostraMessaggio(esito.messaggio, kTitoloErroriPali, Icona::Avviso);
                    segnalato = true;
                    compressione = Positivo(fp) && Positivo(fs) && Positivo(fb);
                    trazione = Positivo(ft);
                    trasversale = Positivo(ftr);
                    // Factors that are all usable and still refused (the
                    // element or combination outside the tables): no check.
                    if (compressione && trazione && trasversale) portanza = false;
                }
            }
            // Design resistances of the element's piles in the combination
            // (the same for every pile of the element).
            Single rc = 0, rt = 0;
            if (portanza && numeroPali >= 1) {
                p = 1;
                if (compressione) {
                    const Single rp = Quoziente(ris.PortataPunta, fp);
                    const Single rs = Quoziente(ris.PortataLaterale, fs);
                    const Single rb = Quoziente(ris.PortataBulbo, fb);
                    rc = rs + rp + rb - ris.AttritoNegativo - ris.PesoPalo;
                    ris.ResistenzaCompressione[c] = rc;
                    if (capacita) fatte.Assiale = true;
                }
                if (trazione) {
                    const Single rst = Quoziente(ris.PortataLaterale, ft);
                    const Single rbt = Quoziente(ris.PortataBulbo, ft);
                    rt = rbt + rst + ris.PesoPalo;
                    ris.ResistenzaTrazione[c] = rt;
                    if (capacita) fatte.Sfilamento = true;
                }
            }
            for (p = 1; p <= numeroPali; ++p) {
                RisultatoPalo& palo = ris.Pali[p];
                if (portanza) {
                    const Single n = palo.SforzoAssiale[c];
                    if (n >= 0) {
                        // Without a tensile factor no tension ratio is formed
                        // (the message above says so).
                        if (trazione) {
                            palo.RapportoTrazione[c] = Rapporto(n, rt);
                            if (palo.RapportoTrazione[c] > 1.0f) palo.StatoVerticale[c] = kStatoTrazioneNonVerificata;
                        }
                        palo.RapportoCompressione[c] = 0;
                    } else if (compressione && rc > 0) {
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
                    if (h > 0 && trasversale) {
                        const Single rtr = Quoziente(h, ftr);
                        palo.ResistenzaTrasversale[c] = rtr;
                        palo.RapportoOrizzontale[c] = Rapporto(palo.SforzoTrasversale[c], rtr);
                        fatte.Trasversale = true;
                        if (palo.RapportoOrizzontale[c] > 1.0f)
                            palo.StatoOrizzontale[c] = kStatoOrizzontaleNonVerificata;
                    } else {
                        palo.StatoOrizzontale[c] = kStatoOrizzontaleNonCalcolabile;
                        palo.ResistenzaTrasversale[c] = kRapportoPaloNonCalcolabile;
                        palo.RapportoOrizzontale[c] = kRapportoPaloNonCalcolabile;
                    }
                }
                // Settlement of the pile in the combination.
                if (Mod.NumCmbCedimenti != 0 && CombUsataCedimenti(cmb.Tipo, cmb.Sisma)) {
                    if (el.VincoloPiedeVert == 1) {
                        if (!accorciamento) accorciamento = AccorciamentoPiedeVincolato(elemento);
                        palo.Cedimento[c] = CedimentoPiedeVincolato(*accorciamento, palo.SforzoAssiale[c]);
                    } else {
                        palo.Cedimento[c] = CedimentoPalo(elemento, cmb.Tipo, palo.SforzoAssiale[c]);
                    }
                }
            }
        }
    } catch (const std::exception& ex) {
        MostraErrorePalo(kTagVerifichePali, ex,
                         "\r\nControllare Fond " + std::to_string(indicePali) + ", palo " + std::to_string(p) +
                             ", cmb " + std::to_string(c));
    }
    return fatte;
}

}  // namespace vantora
