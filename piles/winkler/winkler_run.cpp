#include "piles/winkler/winkler_run.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "core/checked_math.h"
#include "core/combinations.h"
#include "core/elements_in_order.h"
#include "core/model.h"
#include "core/numeric.h"
#include "core/numtext.h"
#include "core/physical_ranges.h"
#include "core/platform/messages.h"
#include "core/progress.h"
#include "core/rtf.h"
#include "core/run_stop.h"
#include "core/setting_factors.h"
#include "core/settings.h"
#include "piles/capacity/pile_records.h"
#include "piles/capacity/status_messages.h"
#include "piles/winkler/group_stresses.h"
#include "piles/winkler/single_pile_constants.h"
#include "piles/winkler/winkler_context.h"

namespace vantora {

namespace {

// Smallest kept settlement of the previous pass, cm.
constexpr double kCedimentoRisuMinimo = 0.00001;

unsigned& ThreadRichiesti() {
    static unsigned n = 0;
    return n;
}

struct Offset {
    double dx = 0, dy = 0;
    bool nodo = false;  // the pile stands on the node
};

std::vector<Offset> OffsetPali(const std::string& codice, double s, double t) {
    if (codice == "PAL" || codice == "PLP 4") return {{0, 0, true}};
    if (codice == "PLP 5") return {{-s / 2, 0}, {s / 2, 0}};
    if (codice == "PLP 6") return {{-0.5 * s, -0.288675 * s}, {0, 0.57735 * s}, {0.5 * s, -0.288675 * s}};
    if (codice == "PLP 7") return {{-s / 2, s / 2}, {s / 2, s / 2}, {s / 2, -s / 2}, {-s / 2, -s / 2}};
    if (codice == "PLP 8")
        return {{0, 0, true}, {-s / 2, s / 2}, {s / 2, s / 2}, {s / 2, -s / 2}, {-s / 2, -s / 2}};
    if (codice == "PLP 9")
        return {{-0.5 * s, -0.688191 * s},
                {-0.809017 * s, 0.262866 * s},
                {0, 0.850651 * s},
                {0.809017 * s, 0.262866 * s},
                {0.5 * s, -0.688191 * s}};
    if (codice == "PLP 10") return {{-s, t / 2}, {0, t / 2}, {s, t / 2}, {s, -t / 2}, {0, -t / 2}, {-s, -t / 2}};
    return {};
}

bool StatoConProfilo(Long stato) {
    return stato == kStatoPaloCalcolato || stato == kStatoFattoriPuntaNonCalcolabili || stato == kStatoRQDNullo ||
           stato == kStatoFuoriBerezantzev;
}

// The record of an element that cannot be completed: no profile, no tip
// spring, no settlements, empty columns; the piles' count stays.
void SvuotaRecord(WinklerPalo& w, Long stato) {
    const Long np = std::max<Long>(w.CedimentoPali.limite(), 0);
    w.Stato = stato;
    w.NumPunti = 0;
    w.Profondita.ridimensiona(0);
    w.KOrizzontale.ridimensiona(0);
    w.KVerticaleFusto.ridimensiona(0);
    w.KVerticale = 0;
    w.PortataMax = 0;
    w.CedimentoPali.ridimensiona(np);
    w.RiservatoPali.ridimensiona(np);
    w.ProfiliK.ridimensiona(np);
}

Long StatoDaTensioni(const RisultatoTensioniGruppo& r) {
    switch (r.Esito) {
        case EsitoTensioniGruppo::StratigrafiaNonValida:
        case EsitoTensioniGruppo::PuntaFuoriStratigrafia: return kStatoPuntaOltreStratigrafia;
        case EsitoTensioniGruppo::TensioneLitostaticaNulla: return kStatoCedimentoPaloWinkler;
        default: return kStatoDatiPaloWinkler;
    }
}

// Tip spring of launch mode 4 from the kept mean load and settlement of
// position i; false when the previous pass has nothing usable for it.
bool MollaPuntaRisu(Long i, double& molla) {
    const Long riga = i - 1;
    const Long colonna = Mod.CmbCalcoloWinkler - 1;
    const Matrice<Single>& carichi = Ris.CaricoRisuPali;
    const Matrice<Single>& cedimenti = Ris.CedimentoRisuPali;
    if (riga < 0 || colonna < 0 || riga > carichi.righe() || colonna > carichi.colonne() ||
        riga > cedimenti.righe() || colonna > cedimenti.colonne())
        return false;
    const double f = carichi(riga, colonna);
    double w = cedimenti(riga, colonna);
    if (!std::isfinite(f) || !std::isfinite(w) || w < 0) return false;  // negative: not computed
    if (!(w > kCedimentoRisuMinimo)) w = kCedimentoRisuMinimo;
    molla = ASingolo(-f / w);
    return true;
}

struct EsitoElemento {
    bool RisuMancante = false;  // launch mode 4 without the previous pass's data
};

// Second pass for record i: everything but the progress.
EsitoElemento SecondoPassaggioElemento(Long i, Vettore<PaliElementoWinkler>& pali, const DatiGruppoPali& gruppo,
                                       ContestoWinklerPalo& ctx, Vettore<StratoSottoPunta>& colonna) {
    EsitoElemento esito;
    WinklerPalo& w = Ris.WinklerPali[i];
    if (!StatoConProfilo(w.Stato)) return esito;
    const Elemento& el = Mod.Elementi[w.Elemento];
    const Long np = w.CedimentoPali.limite();
    try {
        if (np < 1) throw ErroreCalcolo(kErroreIndice);
        if (el.VincoloPiedeVert == 1) {
            // Restrained tip: the shortening alone; no soil column.
            const double accorciamento = w.CedimentoPali[1];
            if (!(accorciamento > 0)) {
                SvuotaRecord(w, kStatoCedimentoPaloWinkler);
                return esito;
            }
            w.KVerticale = 0;
            for (Long j = 1; j <= w.NumPunti; ++j)
                w.KVerticaleFusto[j] = ASingolo(Dividi(w.KVerticaleFusto[j], accorciamento));
            return esito;
        }
        PaliElementoWinkler& p = pali[i];
        for (Long pp = 1; pp <= np; ++pp) {
            // The column point is the pile's axis; it is handed over directly so
            // that no record is read while another thread writes it.
            p.XPunto = p.XPali[pp];
            p.YPunto = p.YPali[pp];
            const RisultatoTensioniGruppo r = TensioniGruppoPali(ctx, pali, gruppo, i, p.XPunto, p.YPunto, colonna);
            if (!r) {
                SvuotaRecord(w, StatoDaTensioni(r));
                return esito;
            }
            const Long k = std::max<Long>(colonna.limite(), 0);
            ProfiloTensioniPalo& pr = w.ProfiliK[pp];
            pr.Quote.ridimensiona(2 * k);
            pr.SigmaZ.ridimensiona(2 * k);
            Single cedimento = 0;
            for (Long j = 1; j <= k; ++j) {
                const StratoSottoPunta& s = colonna[j];
                pr.Quote[2 * j - 1] = s.QuotaSuperiore;
                pr.SigmaZ[2 * j - 1] = s.SigmaZSuperiore;
                pr.Quote[2 * j] = s.QuotaInferiore;
                pr.SigmaZ[2 * j] = s.SigmaZInferiore;
                const double modulo = s.Comportamento == 3 ? s.E : s.Eed;
                if (!(modulo > 0)) {
                    SvuotaRecord(w, kStatoCedimentoPaloWinkler);
                    return esito;
                }
                const double termine = (static_cast<double>(s.SigmaZInferiore) + s.SigmaZSuperiore) / 2.0 *
                                       (static_cast<double>(s.QuotaInferiore) - s.QuotaSuperiore) / modulo;
                cedimento = ASingolo(static_cast<double>(cedimento) + termine);
            }
            // An empty column (no sub-layer below the tip): no settlement and a ratio of 0.
            pr.RapportoSigmaLim = 0;
            if (k >= 1) {
                const StratoSottoPunta& ultimo = colonna[k];
                if (!(ultimo.SigmaLitostatica > 0)) {
                    SvuotaRecord(w, kStatoCedimentoPaloWinkler);
                    return esito;
                }
                pr.RapportoSigmaLim = ASingolo(static_cast<double>(ultimo.SigmaZInferiore) * 100.0 /
                                               static_cast<double>(ultimo.SigmaLitostatica));
            }
            w.CedimentoPali[pp] = ASingolo(static_cast<double>(cedimento) + w.CedimentoPali[pp]);
        }

        const EsitoMediaWinkler m = CompletaElementoWinkler(w, i, el);
        esito.RisuMancante = m.RisuMancante;
        if (m.Stato != kStatoPaloCalcolato) SvuotaRecord(w, m.Stato);
    } catch (const ErroreCalcolo& e) {
        SvuotaRecord(w, e.numero() == kErroreDivisione ? kStatoCedimentoPaloWinkler : kStatoDatiPaloWinkler);
    } catch (const std::out_of_range&) {
        SvuotaRecord(w, kStatoDatiPaloWinkler);
    }
    return esito;
}

void SecondoPassaggio(Long n, Vettore<PaliElementoWinkler>& pali, const DatiGruppoPali& gruppo,
                      std::vector<EsitoElemento>& esiti) {
    // Each element writes only its own records (its WinklerPalo and the
    // column point of its PaliElementoWinkler); the working profile and the
    // column are per thread.
    struct Lavoro {
        Vettore<PaliElementoWinkler>& pali;
        const DatiGruppoPali& gruppo;
        std::vector<EsitoElemento>& esiti;
        ContestoWinklerPalo ctx;
        Vettore<StratoSottoPunta> colonna;
        void operator()(Long i) {
            NotaElementoInCalcolo(Mod.ElencoElementiPali[static_cast<std::size_t>(i)]);
            esiti[static_cast<std::size_t>(i)] = SecondoPassaggioElemento(i, pali, gruppo, ctx, colonna);
        }
    };
    ElementiInOrdine(
        n, ThreadPerElementi(ThreadRichiesti(), n), [&] { return Lavoro{pali, gruppo, esiti, {}, {}}; },
        [n](Long i) { AvanzamentoCalcolo(n + i, 2 * n); });
}

std::string IntestazioneElemento(Long e) {
    const std::string h = (Mod.LinguaInglese != 0 ? "Element n. " : "Elemento n. ") +
                          std::to_string(Mod.Elementi[e].Numero) + "  -  " + NomeTipoPalo(e);
    return TestoRTF(h, 18, 0, 1) + TestoRTF("\\par ", 18, 0, 0);
}

// The log paragraph of record i: the element's heading and its status text.
std::string ParagrafoStato(Long i) {
    const WinklerPalo& w = Ris.WinklerPali[i];
    const std::string d = TestoStatoElementoPalo(w.Stato);
    if (d.empty() || w.Elemento < 1 || w.Elemento > Mod.Elementi.limite()) return "";
    return IntestazioneElemento(w.Elemento) + TestoPerRTF(d);
}

std::string NotaRisuMancante(Long e) {
    return IntestazioneElemento(e) +
           TestoPerRTF(Mod.LinguaInglese != 0
                           ? "Previous pass data (RISU.GEO) missing for the element: tip constant from the ordinary "
                             "calculation\\par "
                           : "Dati del passo precedente (RISU.GEO) assenti per l'elemento: costante di punta dal "
                             "calcolo ordinario\\par ");
}

}  // namespace

EsitoMediaWinkler CompletaElementoWinkler(WinklerPalo& w, Long i, const Elemento& el) {
    EsitoMediaWinkler r;
    const Long np = w.CedimentoPali.limite();
    if (np < 1) {
        r.Stato = kStatoCedimentoPaloWinkler;
        return r;
    }
    double somma = 0;
    for (Long pp = 1; pp <= np; ++pp) somma += w.CedimentoPali[pp];
    r.CedimentoMedio = somma / static_cast<double>(np);
    if (!(r.CedimentoMedio > 0) || !std::isfinite(r.CedimentoMedio)) {
        r.Stato = kStatoCedimentoPaloWinkler;
        return r;
    }
    const double mollaOrdinaria = static_cast<double>(w.KVerticale) / r.CedimentoMedio;
    double molla = mollaOrdinaria;
    if (Mod.ModoInterazione == 4) {
        const Long opzione = el.TipoPalo == 3 ? Imp.OpzioneAssialeMicropali : Imp.OpzioneAssialePali;
        if (opzione == 3) {
            molla = w.KVerticale;  // the shaft-only option makes the tip load 0
        } else if (!MollaPuntaRisu(i, molla)) {
            molla = mollaOrdinaria;
            r.RisuMancante = true;
        }
    }
    // Every value is formed before any is stored: a failure leaves the record as it was.
    Vettore<Single> fusto = w.KVerticaleFusto;
    for (Long j = 1; j <= w.NumPunti; ++j) fusto[j] = ASingolo(static_cast<double>(fusto[j]) / r.CedimentoMedio);
    w.KVerticale = ASingolo(molla);
    w.KVerticaleFusto = std::move(fusto);
    return r;
}

void ImpostaThreadWinklerPali(unsigned thread) { ThreadRichiesti() = thread; }

Long NumeroPaliWinkler(const std::string& codice) {
    return static_cast<Long>(OffsetPali(codice, 0, 0).size());
}

bool PosizioniPaliWinkler(Long e, Vettore<double>& x, Vettore<double>& y) {
    const Elemento& el = Mod.Elementi[e];
    const std::vector<Offset> offset = OffsetPali(el.Tipo.rifilato(), el.InterasseX, el.InterasseY);
    const Long np = static_cast<Long>(offset.size());
    x.ridimensiona(np);
    y.ridimensiona(np);
    for (Long p = 1; p <= np; ++p) {
        const Offset& o = offset[static_cast<std::size_t>(p - 1)];
        if (o.nodo) {
            x[p] = el.X1;
            y[p] = el.Y1;
        } else {
            RuotaPunto(el.X1, el.Y1, static_cast<Single>(o.dx), static_cast<Single>(o.dy), el.Angolo, x[p], y[p]);
        }
    }
    return np > 0;
}

std::string CalcolaWinklerPali() {
    const Long n = std::max<Long>(static_cast<Long>(Mod.ElencoElementiPali.size()) - 1, 0);
    // A pile modulus or weight outside its range (as a file may hold it):
    // the springs are not computed, the element named, before any result
    // changes.
    if (const std::string causa = MaterialePaliFuoriIntervallo(n); !causa.empty()) {
        const std::string testo = TestoCalcoloNonEseguitoMateriale(causa);
        SegnalaCalcoloRifiutato();
        MostraMessaggio(testo, TitoloAvviso(), Icona::Avviso);
        return TestoRTF(TestoDatiRTF(testo), 20, 0, 1);
    }
    Ris.WinklerPali = Vettore<WinklerPalo>();
    Ris.WinklerPali.ridimensiona(n);
    Vettore<PaliElementoWinkler> pali(n);
    AvanzamentoCalcolo(0, 2 * n);

    // First pass: single-pile constants, positions, loads.
    ContestoWinklerPalo ctx;
    for (Long i = 1; i <= n; ++i) {
        const Long e = Mod.ElencoElementiPali[static_cast<std::size_t>(i)];
        WinklerPalo& w = Ris.WinklerPali[i];
        PaliElementoWinkler& p = pali[i];
        w.Elemento = e;
        NotaElementoInCalcolo(e);
        if (e < 1 || e > Mod.Elementi.limite()) {
            SvuotaRecord(w, kStatoTipoPaloWinkler);
            AvanzamentoCalcolo(i, 2 * n);
            continue;
        }
        const Elemento& el = Mod.Elementi[e];
        const Long np = NumeroPaliWinkler(el.Tipo.rifilato());
        p.QuotaPunta = ASingolo(static_cast<double>(el.LunghezzaPalo) + el.QuotaBase);
        if (np == 0) {
            // No pile arrays can be formed for an unknown type code.
            p.XPali.ridimensiona(0);
            p.YPali.ridimensiona(0);
            p.CaricoPunta.ridimensiona(0);
            p.CaricoLaterale.ridimensiona(0);
            SvuotaRecord(w, kStatoTipoPaloWinkler);
            AvanzamentoCalcolo(i, 2 * n);
            continue;
        }
        const CostantiWinklerPaloRisultato r = CostantiWinklerPalo(ctx, e);
        if (!r.Messaggio.empty()) MostraMessaggio(r.Messaggio, TitoloAvviso(), Icona::Avviso);
        const ProfiloWinklerPalo& pr = r.Profilo;
        w.Stato = r.Stato;
        w.NumPunti = pr.NumPunti;
        w.KVerticale = pr.CaricoPunta;
        w.PortataMax = pr.PortataMax;
        w.Profondita.ridimensiona(pr.NumPunti);
        w.KOrizzontale.ridimensiona(pr.NumPunti);
        w.KVerticaleFusto.ridimensiona(pr.NumPunti);
        for (Long j = 1; j <= pr.NumPunti; ++j) {
            w.Profondita[j] = pr.Profondita[j];
            w.KOrizzontale[j] = pr.KOrizzontale[j];
            w.KVerticaleFusto[j] = pr.AttritoLaterale[j];
        }
        p.CaricoPunta.ridimensiona(np);
        p.CaricoLaterale.ridimensiona(np);
        w.CedimentoPali.ridimensiona(np);
        w.RiservatoPali.ridimensiona(np);
        w.ProfiliK.ridimensiona(np);
        for (Long pp = 1; pp <= np; ++pp) {
            p.CaricoPunta[pp] = r.CaricoPuntaSuolo;
            p.CaricoLaterale[pp] = r.CaricoLateraleSuolo;
            w.CedimentoPali[pp] = pr.Accorciamento;
        }
        PosizioniPaliWinkler(e, p.XPali, p.YPali);
        AvanzamentoCalcolo(i, 2 * n);
    }

    // Second pass: the columns below the tips, once the first pass is complete.
    std::vector<EsitoElemento> esiti(static_cast<std::size_t>(n) + 1);
    if (n > 0) {
        const DatiGruppoPali gruppo = PreparaGruppoPali(pali, Ris.WinklerPali);
        SecondoPassaggio(n, pali, gruppo, esiti);
    }

    // Log, over the same records as the passes.
    std::string paragrafi;
    std::string note;
    for (Long i = 1; i <= n; ++i) {
        paragrafi += ParagrafoStato(i);
        if (esiti[static_cast<std::size_t>(i)].RisuMancante) note += NotaRisuMancante(Ris.WinklerPali[i].Elemento);
    }
    // The log is this run's only word on its failed elements: the
    // unverified-piles flag is the capacity run's, whose checks it reports.
    std::string testo;
    if (paragrafi.empty()) {
        testo = TestoRTF("Elaborazione completata.\\par ", 20, 0, 1);
    } else {
        testo = TestoRTF("Attenzione, si sono problemi nel calcolo di alcuni elementi!", 20, 0, 1) +
                TestoRTF("\\par ", 20, 0, 0) + paragrafi;
    }
    // A run none of whose elements reached a profile (no stratigraphy under
    // any pile) computed nothing: it does not count as done.
    bool calcolato = n == 0;
    for (Long i = 1; i <= n && !calcolato; ++i) calcolato = Ris.WinklerPali[i].NumPunti > 0;
    if (!calcolato) {
        Mod.FlagWinklerPali = 0;
        return testo + note + TestoRTF("\\par ", 20, 0, 0) + ChiusuraNessunElementoCalcolato();
    }
    Mod.FlagWinklerPali = 1;
    return testo + note;
}

void StampaRiepilogoWinklerPali(std::ostream& out) {
    const Long n = Ris.WinklerPali.limite();
    for (Long i = 1; i <= n; ++i) {
        const WinklerPalo& w = Ris.WinklerPali[i];
        const Long numero =
            w.Elemento >= 1 && w.Elemento <= Mod.Elementi.limite() ? Mod.Elementi[w.Elemento].Numero : 0;
        out << "WinklerPali " << i << " elemento " << w.Elemento << " numero " << numero << " Stato " << w.Stato
            << " NumPunti " << w.NumPunti << " PortataMax " << FormattaNumero(w.PortataMax, 3) << " KVerticale "
            << FormattaNumero(w.KVerticale, 3) << " CedimentoPali";
        for (Long p = 1; p <= w.CedimentoPali.limite(); ++p) out << ' ' << FormattaNumero(w.CedimentoPali[p], 5);
        if (w.NumPunti >= 1 && w.KOrizzontale.limite() >= w.NumPunti && w.KVerticaleFusto.limite() >= w.NumPunti) {
            out << " Ko " << FormattaNumero(w.KOrizzontale[1], 5) << ' ' << FormattaNumero(w.KOrizzontale[w.NumPunti], 5)
                << " KFusto " << FormattaNumero(w.KVerticaleFusto[1], 5) << ' '
                << FormattaNumero(w.KVerticaleFusto[w.NumPunti], 5);
        }
        out << '\n';
    }
}

}  // namespace vantora
