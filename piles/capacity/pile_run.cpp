#include "piles/capacity/pile_run.h"

#include <algorithm>
#include <vector>
#include <exception>
#include <ostream>

#include "core/checked_math.h"
#include "core/combinations.h"
#include "core/elements_in_order.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/physical_ranges.h"
#include "core/platform/messages.h"
#include "core/progress.h"
#include "core/results.h"
#include "core/rtf.h"
#include "core/run_stop.h"
#include "core/services.h"
#include "core/setting_factors.h"
#include "piles/capacity/pile_factors.h"
#include "piles/capacity/cap_layout.h"
#include "piles/capacity/envelope.h"
#include "piles/capacity/pile_archive.h"
#include "piles/capacity/pile_checks.h"
#include "piles/capacity/pile_errors.h"
#include "piles/capacity/pile_profile.h"
#include "piles/capacity/pile_records.h"
#include "piles/capacity/settlement_check.h"
#include "piles/capacity/status_messages.h"
#include "piles/capacity/vertical_limit_load.h"
#include "piles/lateral/broms.h"
#include "piles/winkler/curves.h"

namespace vantora {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr const char* kTagElementoPali = "Error portanza pali - ";

void ImpostaFlag() {
    if (Mod.NumCmbValidePortanza != 0) Mod.FlagPortanzaPali = 1;
    if (Mod.NumCmbCedimenti != 0) Mod.FlagCedimentiPali = 1;
}

// True when the settlement envelope holds a settlement of at least one of
// the `numero` listed pile elements (an element none of whose settlements
// could be computed keeps -1).
bool QualcheCedimentoPaloCalcolato(Long numero) {
    const Long ultimo = std::min<Long>(numero, static_cast<Long>(Mod.ElencoElementiPali.size()) - 1);
    for (Long k = 1; k <= ultimo; ++k) {
        const Long e = Mod.ElencoElementiPali[static_cast<std::size_t>(k)];
        if (e >= 1 && e <= Mod.Elementi.limite() && InviluppoCedimentoCalcolato(Mod.Elementi[e])) return true;
    }
    return false;
}

// The log line of a run whose settlement combinations gave no pile
// settlement at all (no load-settlement curve could be built, or none
// reaches the loads: the lines above name the curves not completed).
std::string TestoNessunCedimentoPaloCalcolato() {
    return TestoRTF(Mod.LinguaInglese != 0
                        ? "No pile settlement could be calculated: the settlement calculation does not count "
                          "as done.\\par "
                        : "Nessun cedimento dei pali \xC3\xA8 stato calcolato: il calcolo dei cedimenti non "
                          "risulta eseguito.\\par ",
                    20, 0, 1);
}

// The stop on a tip below the stratigraphy, naming the element as the user
// numbers it. Italian in every language.
std::string TestoPuntaOltreStratigrafia(Long e) {
    return "Errore! Calcolo interrotto.\nPalo n. " + std::to_string(Mod.Elementi[e].Numero) +
           ", la profondità della punta è maggiore dello spessore della stratigrafia assegnata all'elemento.\n"
           "Adeguare la stratigrafia.";
}

// True when the run computed at least one of the `numero` listed pile
// elements.
bool QualchePaloCalcolato(Long numero) {
    for (Long k = 1; k <= numero; ++k) {
        const RisultatoPali* r = RisultatoPaliPosizione(k);
        // A tip below the stratigraphy (or no stratigraphy at all) leaves
        // nothing of the element computed but the pile's weight.
        if (r != nullptr && RisultatoPaliCalcolato(*r) && r->Stato != kStatoPuntaOltreStratigrafia) return true;
    }
    return false;
}

// A stop of the run: noted with its plain text for a batch caller, written
// to the log.
std::string Arresto(const std::string& testo) {
    SegnalaArrestoCalcolo(testo);
    return TestoArrestoRTF(testo);
}

std::string TrimTipo(const Elemento& el) { return el.Tipo.rifilato(); }

// Self-weight of one pile, daN.
Single PesoProprioPalo(const Elemento& el) {
    const double d = el.DiametroPalo;
    const double l = el.LunghezzaPalo;
    const double db = el.DiametroBulbo;
    const double lb = el.LunghezzaBulbo;
    double v = 0;
    if (el.LunghezzaBulbo != 0)
        v = kPi * d * d / 4.0 * (l - lb) + kPi * db * db / 4.0 * lb;
    else
        v = kPi * d * d / 4.0 * l;
    return ASingolo(static_cast<double>(el.PesoPalo) * v);
}

// What the checks of each element made in the current run (entry k for the
// element at position k; each element writes only its own entry), and what
// the whole run made.
std::vector<VerifichePaliEseguite>& VerificheElementi() {
    static std::vector<VerifichePaliEseguite> fatte;
    return fatte;
}
VerifichePaliEseguite& VerificheUltimoCalcolo() {
    static VerifichePaliEseguite fatte;
    return fatte;
}

// Second pass for the element at position k: everything but the progress.
void CalcolaElemento(Long k) {
    const Long e = Mod.ElencoElementiPali[static_cast<std::size_t>(k)];
    NotaElementoInCalcolo(e);
    const Elemento& el = Mod.Elementi[e];
    const std::string codice = TrimTipo(el);
    const Long n = NumeroPali(codice);
    RisultatoPali& ris = Ris.RisultatiPali[k];
    DimensionaRisultatoElemento(ris, el.NumComb, n);
    PosizioniPaliPlinto(codice, k, e);
    ris.Elemento = e;
    RipartizioneCarichiPali(k, n, e);

    try {
        Long stato = 0;
        double nq = 0, nc = 0;
        Single sigma = 0, fi = 0, coesione = 0, qp = 0, qs = 0, qb = 0, qn = 0;
        PortanzaVerticalePalo(e, el.DiametroPalo, el.DiametroBulbo, stato, nq, sigma, nc, fi, coesione, qp, qs, qb, qn);
        ris.Stato = stato;
        ris.NqPunta = static_cast<Single>(nq);
        ris.NcPunta = static_cast<Single>(nc);
        ris.SigmaPunta = sigma;
        ris.FiPunta = fi;
        ris.CoesionePunta = coesione;
        ris.PortataPunta = qp * el.EffGruppoV;
        ris.PortataLaterale = qs * el.EffGruppoV;
        ris.PortataBulbo = qb * el.EffGruppoV;
        ris.AttritoNegativo = qn;
        ris.PesoPalo = PesoProprioPalo(el);
    } catch (const std::exception& ex) {
        MostraErrorePalo(kTagElementoPali, ex, "\r\nControllare Fond " + std::to_string(k));
    }

    Long stato = 0;
    if (const CalcoloTrasversale& prova = CalcoloTrasversaleDiProva())
        prova(k, e, stato, el.EffGruppoT);
    else
        PortanzaTrasversaleBroms(k, e, stato, el.EffGruppoT);
    VerifichePaliEseguite fatte = VerificaPaliElemento(k, n, e);
    std::vector<VerifichePaliEseguite>& elementi = VerificheElementi();
    if (k >= 0 && static_cast<std::size_t>(k) < elementi.size()) elementi[static_cast<std::size_t>(k)] = fatte;
}

unsigned& ThreadRichiesti() {
    static unsigned n = 0;
    return n;
}

// The messages of the elements computed on worker threads: each element's
// messages are held back and shown, on the calling thread, in element order.
class MessaggiDifferiti : public InterfacciaMessaggi {
public:
    explicit MessaggiDifferiti(InterfacciaMessaggi& originale) : originale_(originale) {}
    Risposta Mostra(const Messaggio& m) override {
        if (Coda() == nullptr) return originale_.Mostra(m);
        Coda()->push_back(m);
        return Risposta::Ok;  // the second pass asks nothing
    }
    static std::vector<Messaggio>*& Coda() {
        thread_local std::vector<Messaggio>* coda = nullptr;
        return coda;
    }
    InterfacciaMessaggi& Originale() { return originale_; }

private:
    InterfacciaMessaggi& originale_;
};

void SecondoPassaggio(Long numero) {
    const unsigned thread = ThreadPerElementi(ThreadRichiesti(), numero);
    if (thread <= 1) {
        ElementiInOrdine(numero, 1, [] { return [](Long k) { CalcolaElemento(k); }; },
                         [numero](Long k) { AvanzamentoCalcolo(k, numero); });
        return;
    }

    // Each element writes only its own record; the profile and the working
    // values of the vertical limit load are per thread. Its messages are held
    // back and shown in element order.
    std::vector<std::vector<Messaggio>> messaggi(static_cast<std::size_t>(numero) + 1);
    MessaggiDifferiti differiti(Messaggi());
    ImpostaMessaggi(&differiti);
    try {
        ElementiInOrdine(
            numero, thread,
            [&messaggi] {
                return [&messaggi](Long k) {
                    MessaggiDifferiti::Coda() = &messaggi[static_cast<std::size_t>(k)];
                    try {
                        CalcolaElemento(k);
                    } catch (...) {
                        MessaggiDifferiti::Coda() = nullptr;
                        throw;
                    }
                    MessaggiDifferiti::Coda() = nullptr;
                };
            },
            [&](Long k) {
                for (const Messaggio& m : messaggi[static_cast<std::size_t>(k)]) differiti.Originale().Mostra(m);
                AvanzamentoCalcolo(k, numero);
            });
    } catch (...) {
        ImpostaMessaggi(&differiti.Originale());
        throw;
    }
    ImpostaMessaggi(&differiti.Originale());
}

// The first factor the bearing checks of the pile elements would divide by
// that lies outside its range, over every combination they check; empty
// when all lie in it. The correlation factors count only where the
// limit-state tables are used.
std::string FattoreNonValidoPali(Long numero) {
    if (Mod.NumCmbValidePortanza == 0) return {};
    for (Long k = 1; k <= numero; ++k) {
        const Long e = Mod.ElencoElementiPali[static_cast<std::size_t>(k)];
        if (e < 1 || e > Mod.Elementi.limite() || e > Mod.CombElementi.righe()) continue;
        const Elemento& el = Mod.Elementi[e];
        const Long colonne = std::min<Long>(el.NumComb, Mod.CombElementi.colonne());
        for (Long c = 1; c <= colonne; ++c) {
            const CombElemento& cmb = Mod.CombElementi(e, c);
            if (!CombUsataPortanza(cmb.Tipo, cmb.Sisma)) continue;
            const CoefficientiPalo f =
                ScegliCoefficientiPalo(cmb.Tipo, cmb.Sisma, el.TipoPalo, Mod.Normativa, Imp.ApproccioProgetto, Imp);
            std::string causa;
            for (int col = 1; col <= 5 && causa.empty(); ++col) {
                double v = 1;
                std::string nome;
                if (f.Origine == OrigineCoefficientiPalo::TensioniAmmissibili) {
                    v = Imp.SicurezzaPaliTA[static_cast<std::size_t>(f.Riga - 1)][static_cast<std::size_t>(col)];
                    nome = NomeSicurezzaPaliTA(f.Riga - 1, col);
                } else if (f.Origine == OrigineCoefficientiPalo::TabellaResistenza) {
                    v = Imp.CoeffResistenzaPali[static_cast<std::size_t>(f.Tabella)][static_cast<std::size_t>(f.Riga)]
                                               [static_cast<std::size_t>(col)];
                    nome = NomeCoeffResistenzaPali(f.Tabella, f.Riga, col);
                }
                if (!NelIntervallo(kIntervalloFattoreParziale, v))
                    causa = FuoriIntervallo(kIntervalloFattoreParziale, v, nome);
            }
            if (causa.empty() && f.Origine != OrigineCoefficientiPalo::TensioniAmmissibili) {
                for (const char* codice : {"FattoreCorrelazioneAssiale", "FattoreCorrelazioneTrasversale"}) {
                    causa = FattoreFuoriIntervallo(*FattoreDaCodice(codice), Imp);
                    if (!causa.empty()) break;
                }
            }
            if (!causa.empty()) return causa;
        }
    }
    return {};
}

}  // namespace

void ImpostaThreadCalcoloPali(unsigned thread) { ThreadRichiesti() = thread; }

ServiziCalcoloPali& ServiziPali() {
    static ServiziCalcoloPali servizi;
    return servizi;
}

CalcoloTrasversale& CalcoloTrasversaleDiProva() {
    static CalcoloTrasversale calcolo;
    return calcolo;
}

VerifichePaliEseguite VerificheCalcoloPali() { return VerificheUltimoCalcolo(); }

std::string CalcolaPortanzaCedimentiPali() {
    // Nothing is checked until the second pass has run.
    VerificheUltimoCalcolo() = {};
    VerificheElementi().clear();
    // A factor the checks would divide by and cannot: refused once, naming
    // it, before any result or curve changes.
    if (const std::string causa = FattoreNonValidoPali(std::max<Long>(
            0, std::min<Long>(Mod.NumeroElementiPali, static_cast<Long>(Mod.ElencoElementiPali.size()) - 1)));
        !causa.empty()) {
        const std::string testo = TestoCalcoloNonEseguito(causa);
        SegnalaCalcoloRifiutato();
        MostraMessaggio(testo, TitoloAvviso(), Icona::Avviso);
        return TestoRTF(TestoDatiRTF(testo), 20, 0, 1);
    }
    // A pile modulus or weight outside its range (as a file may hold it):
    // refused the same way, naming the element.
    if (const std::string causa = MaterialePaliFuoriIntervallo(std::max<Long>(
            0, std::min<Long>(Mod.NumeroElementiPali, static_cast<Long>(Mod.ElencoElementiPali.size()) - 1)));
        !causa.empty()) {
        const std::string testo = TestoCalcoloNonEseguitoMateriale(causa);
        SegnalaCalcoloRifiutato();
        MostraMessaggio(testo, TitoloAvviso(), Icona::Avviso);
        return TestoRTF(TestoDatiRTF(testo), 20, 0, 1);
    }
    ServiziCurvePali& curve = CurvePali();
    // The curves of an earlier run are discarded; then the combination test.
    if (curve.Ricrea) curve.Ricrea(-1);
    std::string avviso;
    if (Mod.NumCmbValidePortanza == 0 && Mod.NumCmbCedimenti == 0) return "Non esistono combinazioni valide\\par ";
    if (Mod.NumCmbValidePortanza == 0)
        avviso = "Attenzione!\\par Non esistono combinazioni valide per il calcolo della portanza\\par ";
    else if (Mod.NumCmbCedimenti == 0)
        avviso = "Attenzione!\\par Non esistono combinazioni valide per il calcolo dei cedimenti\\par ";

    const Long numero =
        std::max<Long>(0, std::min<Long>(Mod.NumeroElementiPali, static_cast<Long>(Mod.ElencoElementiPali.size()) - 1));
    // Results, curves, progress and archive start from scratch.
    RicreaRisultatiPali(numero);
    if (curve.Ricrea) curve.Ricrea(numero);
    AvanzamentoCalcolo(0, numero);
    SvuotaArchivioPali();

    // First pass: profiles and the archive of distinct piles with their curves.
    ProfiloPaloLavoro& profilo = ProfiloPaloCorrente();
    std::string avvisiCurve;  // curves that could not be completed, for the log
    for (Long k = 1; k <= numero; ++k) {
        const Long e = Mod.ElencoElementiPali[static_cast<std::size_t>(k)];
        const CheckpointProfilo cp = profilo.CostruisciProfiloPalo(e);
        if (!cp.StratigrafiaTrovata) {
            MostraMessaggio(TestoStratigrafiaPaloMancante(e), TitoloAvviso(), Icona::Avviso);
        } else if (cp.Spessore < cp.Quote.Punta) {
            // Stopped before any element was computed, the earlier results
            // already emptied: nothing of the run counts as done.
            Mod.FlagPortanzaPali = 0;
            Mod.FlagCedimentiPali = 0;
            return Arresto(TestoPuntaOltreStratigrafia(e));
        }
        bool nuovo = false;
        if (const Esito esito = AssegnaPaloArchivio(e, nuovo); !esito)
            return Arresto(TestoArchivioPaliPienoSemplice(e));
        if (nuovo && cp.StratigrafiaTrovata && curve.Calcola) {
            const Integer indice = Mod.Elementi[e].IndiceArchivioPali;
            for (const Integer modo : {Integer{0}, Integer{1}}) {
                const std::string m = curve.Calcola(indice, modo);
                if (!m.empty())
                    avvisiCurve += TestoPerRTF((Mod.LinguaInglese != 0 ? "Element n. " : "Elemento n. ") +
                                               std::to_string(Mod.Elementi[e].Numero) + ": " + m) +
                                   "\\par ";
            }
        }
    }

    // The reinforcement question.
    if (Mod.ArmatureDefinite != 1) {
        const Risposta r = MostraMessaggio(kDomandaArmature, kTitoloDomandaArmature, Icona::Domanda,
                                           Pulsanti::SiNoAnnulla);
        if (r == Risposta::Si) {
            if (ServiziPali().MostraCaratteristichePali) {
                ServiziPali().MostraCaratteristichePali();
            } else {
                MostraMessaggio(Mod.LinguaInglese != 0
                                    ? "The pile material and reinforcement dialog is not available: the calculation "
                                      "goes on without the reinforcement."
                                    : "La finestra di materiale e armature dei pali non è disponibile: il calcolo "
                                      "prosegue senza armature.",
                                TitoloAvviso(), Icona::Informazione);
            }
        } else if (r != Risposta::No) {
            // The run ends here, and the results of an earlier run were
            // discarded above: none is left shown as done.
            Mod.FlagPortanzaPali = 0;
            Mod.FlagCedimentiPali = 0;
            return "";
        }
    }

    // Second pass: every element in list order (or on several threads, with
    // the same results, messages and progress in element order).
    VerificheElementi().assign(static_cast<std::size_t>(numero) + 1, VerifichePaliEseguite{});
    SecondoPassaggio(numero);
    for (const VerifichePaliEseguite& f : VerificheElementi()) VerificheUltimoCalcolo() |= f;
    VerificheElementi().clear();

    // Status list and the text.
    // (The list of a large job runs to megabytes: its pieces are joined
    // once, into a text of the right size.)
    std::vector<std::string> righe(static_cast<std::size_t>(numero) + 1);
    std::size_t lunghezza = 0;
    for (Long k = 1; k <= numero; ++k) {
        righe[static_cast<std::size_t>(k)] = ElencoErroriPalo(k, 0);
        lunghezza += righe[static_cast<std::size_t>(k)].size();
    }
    std::string testo;
    if (lunghezza > 0) {
        testo = TestoRTF(Mod.LinguaInglese != 0 ? "There are negative feedback items!"
                                                : "Attenzione, ci sono elementi non verificati!",
                         20, 0, 1) +
                TestoRTF("\\par ", 20, 0, 0);
        testo.reserve(testo.size() + lunghezza + avvisiCurve.size());
        for (const std::string& r : righe) testo += r;
        Mod.PaliNonVerificati = 1;
    } else {
        const char* completato =
            Mod.LinguaInglese != 0 ? "Computation completed.\\par " : "Elaborazione completata.\\par ";
        // The warning of a missing combination list replaces it unchanged.
        testo = avviso.empty() ? TestoRTF(completato, 20, 0, 1) : avviso;
        Mod.PaliNonVerificati = 0;
    }
    testo += avvisiCurve;
    // A run whose every element could not be computed (no stratigraphy, the
    // tip beyond it) shows no result: it does not count
    // as done.
    if (numero > 0 && !QualchePaloCalcolato(numero)) {
        Mod.FlagPortanzaPali = 0;
        Mod.FlagCedimentiPali = 0;
        return testo + TestoRTF("\\par ", 20, 0, 0) + ChiusuraNessunElementoCalcolato();
    }
    // Done flags and envelope. The settlements count as done only when the
    // run computed the settlement of at least one element.
    ImpostaFlag();
    InviluppoVerifichePali();
    if (Mod.FlagCedimentiPali == 1 && !QualcheCedimentoPaloCalcolato(numero)) {
        Mod.FlagCedimentiPali = 0;
        testo += TestoRTF("\\par ", 20, 0, 0) + TestoNessunCedimentoPaloCalcolato();
    }
    return testo;
}

std::string BloccoVerifichePali(const VerifichePaliEseguite& fatte) {
    const auto esito = [](bool eseguito, const char* testoEseguito, const char* fine) {
        return eseguito ? TestoRTFBlu(std::string(testoEseguito) + fine, 18, 0, 1)
                        : TestoRTFRosso(std::string("Calcolo non eseguito") + fine, 18, 0, 1);
    };
    return TestoRTF("\\par ", 18, 0, 0) + TestoRTF("Verifiche:\\par ", 18, 0, 1) +
           TestoRTF("- collasso per carico limite nei riguardi dei carichi assiali: ", 18, 0, 0) +
           esito(fatte.Assiale, "Calcolo eseguito", "\\par ") +
           TestoRTF("- collasso per carico limite di sfilamento nei riguardi dei carichi assiali di trazione: ", 18, 0,
                    0) +
           esito(fatte.Sfilamento, "Calcolo eseguito", "\\par ") +
           TestoRTF("- collasso per carico limite nei riguardi dei carichi trasversali: ", 18, 0, 0) +
           esito(fatte.Trasversale, "Calcolo Eseguito", "\\par\\par ");
}

void CollegaCurvePali() {
    // The load-settlement curves of the distinct piles.
    ServiziCurvePali& curve = CurvePali();
    curve.Ricrea = [](Long righe) {
        if (righe < 0)
            EliminaCurveTrasferimento();
        else
            CreaCurveTrasferimento(righe);
    };
    curve.Calcola = [](Integer indice, Integer modo) { return CalcolaCedimentoPalo(indice, modo).Messaggio; };
    curve.NumPunti = [](Integer set, Long riga) { return (set == 0 ? NumPuntiCurveA : NumPuntiCurveB)[riga]; };
    curve.Punto = [](Integer set, Long riga, Long punto) {
        const PuntoCurva& p = (set == 0 ? CurveTrasferimentoA : CurveTrasferimentoB)(riga, punto);
        return PuntoCurvaPalo{p.Cedimento, p.Carico};
    };
}

void StampaRiepilogoPali(std::ostream& out) {
    const Long ultimo = std::min<Long>(Mod.NumeroElementiPali, static_cast<Long>(Mod.ElencoElementiPali.size()) - 1);
    for (Long k = 1; k <= ultimo; ++k) {
        const Long e = Mod.ElencoElementiPali[static_cast<std::size_t>(k)];
        if (e < 1 || e > Mod.Elementi.limite()) continue;
        const Elemento& el = Mod.Elementi[e];
        out << "Pali " << k << " elemento " << e << " numero " << el.Numero << " tipo " << TrimTipo(el);
        const RisultatoPali* r = RisultatoPaliPosizione(k);
        if (r == nullptr || !RisultatoPaliCalcolato(*r)) {
            out << " non calcolato\n";
            continue;
        }
        // A value the run could not form reads "N.C.", as the panels and
        // the reports print it, never the mark stored in its place.
        out << " Stato " << r->Stato << " RapportoPaloV "
            << NumeroOppureNC(InviluppoVerticaleCalcolabile(el, *r), el.RapportoPaloV, 4) << " CmbRapportoPaloV "
            << el.CmbPaloV << " PaloRapportoPaloV " << el.MarcaPaloV << " RapportoPaloO "
            << NumeroOppureNC(InviluppoOrizzontaleCalcolabile(el, *r), el.RapportoPaloO, 4) << " CmbRapportoPaloO "
            << el.CmbPaloO << " PaloRapportoPaloO " << el.MarcaPaloO << " CedimentoPalo "
            << NumeroOppureNC(InviluppoCedimentoCalcolato(el), el.CedimentoPalo, 3) << " CmbCedimentoPalo "
            << el.CmbCedimentoPalo << " PortataPunta " << NumeroOppureNC(PuntaCalcolata(*r), r->PortataPunta, 1)
            << " PortataLaterale " << NumeroOppureNC(CapacitaVerticaleCalcolata(*r), r->PortataLaterale, 1)
            << " PortataBulbo " << FormattaNumero(r->PortataBulbo, 1)
            << " AttritoNegativo " << FormattaNumero(r->AttritoNegativo, 1) << '\n';
    }
}

}  // namespace vantora
