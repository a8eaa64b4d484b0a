#include "shallow/bearing/bearing_run.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <ostream>
#include <vector>

#include "core/checked_math.h"
#include "core/lists.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/progress.h"
#include "core/results.h"
#include "core/rtf.h"
#include "core/run_stop.h"
#include "core/setting_factors.h"
#include "core/settings.h"
#include "core/store.h"
#include "exchange/mats.h"
#include "shallow/bearing/bearing_element.h"
#include "shallow/bearing/bearing_record.h"
#include "shallow/bearing/code_factors.h"
#include "shallow/bearing/context.h"
#include "shallow/bearing/governing.h"
#include "shallow/bearing/messages.h"
#include "shallow/bearing/soil_profile.h"
#include "shallow/bearing/wedge.h"

namespace vantora {
namespace {

// True when the run's records hold at least one element and none of their
// combinations was computed.
bool NessunaCombinazioneCalcolata() {
    const auto& t = Ris.RisultatiPortanza;
    bool elementi = false;
    for (Long i = 1; i <= t.righe(); ++i)
        for (Long c = 1; c <= t.colonne(); ++c) {
            if (t(i, c).Elemento == 0) continue;
            if (!CombinazioneNonCalcolata(t(i, c))) return false;
            elementi = true;
        }
    return elementi;
}

// Tag of the message box of a design value that cannot be formed (a divisor
// of 0 among the settings, an overflow).
constexpr const char* kTagVerificaPortanza = "Error Verifica Portanza - ";

// Working state of one run.
struct StatoRun {
    ContestoPortanza ctx;
    ListeStratiLavoro liste;
    // Magnitudes of the actions of the combination in hand.
    Single EBCorrente = 0, ELCorrente = 0, NCorrente = 0, TBCorrente = 0, TLCorrente = 0;
    // Rows of the units whose base fails the condition of the inertial
    // effects in some combination, in the order met; named once at the end.
    std::vector<Long> SenzaEffettiInerziali;
};

// The units computed without the inertial-effect factors, named after the
// warning's text: a beam or plinth by its name, a mat as the check
// messages name it.
std::string TestoEffettiInerzialiNonApplicabili(const std::vector<Long>& righe) {
    std::string elenco;
    for (const Long riga : righe) {
        if (riga < 1 || riga > Mod.Elementi.limite()) continue;
        elenco += (elenco.empty() ? "" : ", ") + NomeUnitaPortanza(riga);
    }
    return Mod.LinguaInglese != 0 ? std::string(kTestoPaolucciPeckerInglese) + "\nElements: " + elenco
                                  : std::string(kTestoPaolucciPecker) + "\nElementi: " + elenco;
}

// The note of a fully computed record: " a di b".
std::string Nota(Long a, Long b) { return " " + std::to_string(a) + " di " + std::to_string(b); }

Single Diviso(Single valore, Single divisore) { return ASingolo(Dividi(valore, divisore)); }

// The design values of a fully computed combination into R: the four terms
// divided as the combination type and the code of practice want, the limit
// pressure, the sliding resistances (divided by the sliding factor under the
// partial-factor codes).
void RecordCompleto(RisultatoPortanza& R, const EsitoPortanzaElemento& es, const CombElemento& A, Long sismica,
                    Single rs, Single rq) {
    const DivisoriPortanza d = DivisoriTerminiPortanza(A.Tipo, sismica, Mod.Normativa, rq, Imp);
    const Single qc = Diviso(es.QlimC, d.Coesione);
    const Single qq = Diviso(es.QlimQ, d.Sovraccarico);
    const Single qg = Diviso(es.QlimG, d.PesoProprio);
    const Single qp = Diviso(es.QresP, d.Passiva);
    const bool divisi = ScorrimentoDivisoPerR(Mod.Normativa);
    const Single tl = divisi ? Diviso(es.TLlim, rs) : es.TLlim;
    const Single tb = divisi ? Diviso(es.TBlim, rs) : es.TBlim;
    R.QlimC = qc;
    R.QlimQ = qq;
    R.QlimG = qg;
    R.QresP = qp;
    R.Qlim = ASingolo(static_cast<double>(qq) + qc + qg + qp);
    R.TLlim = tl;
    R.TBlim = tb;
}

// Checks one combination of a unit: row `riga` of the results (the element,
// or the mat's first element), `colonneUnita` the unit's combination
// columns, `plinto` for the eccentricity skip of plinths. Returns false when
// the element cannot be computed at all (every column marked): the unit's
// combination loop ends.
bool VerificaCombinazione(StatoRun& s, Long riga, Long colonneUnita, bool plinto, const CombElemento& azioni,
                          Long colonna) {
    Single rs = 1, rq = 1;
    Long sismica = 0;
    FattoriParzialiCmb(azioni.Tipo, azioni.Sisma, rs, rq, sismica);
    const Long a2 = azioni.Tipo == 9 ? 1 : 0;
    CombElemento A;
    CopiaCombinazione(azioni, A);
    const Integer c = static_cast<Integer>(colonna);
    s.EBCorrente = std::fabs(A.EccB);
    s.ELCorrente = std::fabs(A.EccL);

    if (plinto) {
        const Elemento& el = Mod.Elementi[riga];
        const Single mezzaB = el.B / 2.0f;
        const Single mezzaL = el.L / 2.0f;
        if (mezzaB < s.EBCorrente || mezzaL < s.ELCorrente) {
            InizializzaRisultatoSup(riga, c, kCodiceEccentricitaPlinto);
            return true;
        }
    }

    Long codice = 0;
    if (A.N > 0.0f)
        codice = kCodiceTrazione;
    else
        s.NCorrente = std::fabs(A.N);
    s.TBCorrente = std::fabs(A.TB);
    s.TLCorrente = std::fabs(A.TL);

    // The coefficients of this combination only (zero when nothing fills them).
    EsitoPortanzaElemento es;
    if (codice != kCodiceTrazione) {
        es = PortanzaElemento(s.ctx, riga, sismica, a2,
                              {s.EBCorrente, s.ELCorrente, s.NCorrente, s.TBCorrente, s.TLCorrente}, A.Tipo, &s.liste);
        codice = es.Codice;
        if (es.EffettiInerzialiNonApplicabili &&
            std::find(s.SenzaEffettiInerziali.begin(), s.SenzaEffettiInerziali.end(), riga) ==
                s.SenzaEffettiInerziali.end())
            s.SenzaEffettiInerziali.push_back(riga);
        // The inertial effects left out of this call (the theory does not
        // apply to this base): no factor corrected the terms, so the factors
        // of the uncorrected case apply (R3 and not the smaller R3 of the
        // corrected case). Decided per element and combination.
        if (sismica != 0 && s.ctx.Imp.EffettiInerziali != 0 && !es.FattoriInerzialiApplicati) {
            const FattoriParziali f =
                ScegliFattoriParziali(A.Tipo, A.Sisma, Mod.Normativa, Imp.ApproccioProgetto, 0, Imp);
            rs = f.Scorrimento;
            rq = f.Portanza;
        }
    }
    RisultatoPortanza& R = Ris.RisultatiPortanza(riga, c);
    R.Coefficienti = es.Coefficienti;

    if (ErroreElementoPortanza(codice)) {
        for (Long j = 1; j <= colonneUnita; ++j) InizializzaRisultatoSup(riga, static_cast<Integer>(j), codice);
        return false;
    }
    if (codice == kCodiceTrazione) {
        InizializzaRisultatoSup(riga, c, kCodiceTrazione);
        return true;
    }

    R.Elemento = riga;
    R.Nota.clear();
    R.CodiceErrore = codice;
    R.QlimC = R.QlimQ = R.QlimG = R.QresP = R.Qlim = 0;
    R.SigmaLitostatica = es.SigmaLitostatica;
    R.TLlim = es.TLlim;
    R.TBlim = es.TBlim;
    if (codice == kCodiceEccentricita || codice == kCodiceInclinazione) {
        R.RapportoQ = kRapportoNonCalcolabile;
        VerificaRisultato(R, false, PressioneMassimaPortanza(Mod.Elementi[riga], A), s.TBCorrente, s.TLCorrente);
        return true;
    }

    if (codice != kCodiceErroreCalcolo) R.Nota = Nota(es.StratoGovernante, es.NumStratiNota);
    try {
        RecordCompleto(R, es, A, sismica, rs, rq);
    } catch (const std::exception& e) {
        // A design value that cannot be formed: nothing of the limit pressure
        // stands, the checks say what can still be said.
        MostraErroreServizio(kTagVerificaPortanza, NumeroErroreTrappato(e));
        R.Nota.clear();
        R.CodiceErrore = kCodiceErroreCalcolo;
        R.QlimC = R.QlimQ = R.QlimG = R.QresP = R.Qlim = 0;
        R.TLlim = R.TBlim = 0;
    }
    VerificaRisultato(R, true, PressioneMassimaPortanza(Mod.Elementi[riga], A), s.TBCorrente, s.TLCorrente);
    return true;
}

// The columns of CmbValidePortanza that a unit has: `colonneUnita` columns
// of its action table.
template <typename F>
void PerOgniColonna(Long colonneUnita, F&& verifica) {
    const Long n = std::min<Long>(Mod.NumCmbValidePortanza, static_cast<Long>(Mod.CmbValidePortanza.size()));
    for (Long k = 0; k < n; ++k) {
        const Long c = Mod.CmbValidePortanza[static_cast<std::size_t>(k)];
        if (c < 1 || c > colonneUnita) continue;  // not a combination of this unit: left unwritten
        if (!verifica(c)) break;
    }
}

// Columns of element i in CombElementi (its NumComb, as far as the table goes).
Long ColonneElemento(Long i) {
    if (i > Mod.CombElementi.righe()) return 0;
    return std::clamp<Long>(Mod.Elementi[i].NumComb, 0, std::max<Long>(Mod.CombElementi.colonne(), 0));
}

// The first factor among those the combinations of `azioni` need that lies
// outside its range; empty when all lie in it. The factors are those of
// RecordCompleto and of the element calculation: the R factors chosen for
// the combination (with and without the inertial effects, since the
// element may drop them), the allowable-stress safety factors, the M2
// factors of the A2 combinations and the divisor of the passive share.
std::string FattoreNonValidoCombinazione(const CombElemento& azioni) {
    const auto controlla = [](const char* codice) -> std::string {
        const FattoreImpostazioni* f = FattoreDaCodice(codice);
        return f != nullptr ? FattoreFuoriIntervallo(*f, Imp) : std::string();
    };
    const Long sismica = azioni.Sisma != 0 ? 1 : 0;
    const bool tensioniAmmissibili = azioni.Tipo == 0 || azioni.Tipo == 2 || azioni.Tipo == 3 || azioni.Tipo == 4;
    std::vector<const char*> codici;
    for (const Integer inerziali : {Imp.EffettiInerziali, Integer{0}}) {
        const FattoriParziali f =
            ScegliFattoriParziali(azioni.Tipo, azioni.Sisma, Mod.Normativa, Imp.ApproccioProgetto, inerziali, Imp);
        if (ScorrimentoDivisoPerR(Mod.Normativa)) codici.push_back(f.NomeScorrimento);
        if (!tensioniAmmissibili && (Mod.Normativa == 2 || Mod.Normativa >= 4)) codici.push_back(f.NomePortanza);
    }
    if (tensioniAmmissibili) {
        if (sismica == 1)
            codici.insert(codici.end(), {"FcSismico", "FqSismico", "FgSismico"});
        else
            codici.insert(codici.end(), {"FcStatico", "FqStatico", "FgStatico"});
    }
    if (azioni.Tipo == 9) {
        if (sismica == 1)
            codici.insert(codici.end(), {"M2TanFiSismico", "M2CSismico", "M2CuSismico"});
        else
            codici.insert(codici.end(), {"M2TanFiStatico", "M2CStatico", "M2CuStatico"});
    }
    if (Mod.Normativa > 4 && sismica != 0) codici.push_back("CoeffResistenzaLaterale");
    for (const char* codice : codici)
        if (std::string causa = controlla(codice); !causa.empty()) return causa;
    return {};
}

// The first factor the run would use that lies outside its range, over the
// combinations the run checks (mats and every beam and plinth).
std::string FattoreNonValidoPortanza() {
    std::string causa;
    const auto colonna = [&causa](const CombElemento& azioni) {
        if (causa.empty()) causa = FattoreNonValidoCombinazione(azioni);
        return causa.empty();
    };
    const Long colonnePlatee = std::max<Long>(Mod.CombMacroPlatee.colonne(), 0);
    for (Long m = 1; m <= Mod.MacroPlatee.limite() && m <= Mod.CombMacroPlatee.righe() && causa.empty(); ++m)
        PerOgniColonna(colonnePlatee, [&](Long c) { return colonna(Mod.CombMacroPlatee(m, c)); });
    const Long ultimo = std::min<Long>(Mod.NumElementi, Mod.Elementi.limite());
    for (Long i = 1; i <= ultimo && causa.empty(); ++i) {
        const std::string genere = Mod.Elementi[i].Genere();
        if (genere != "TRV" && genere != "PLN") continue;
        PerOgniColonna(ColonneElemento(i), [&](Long c) { return colonna(Mod.CombElementi(i, c)); });
    }
    return causa;
}

}  // namespace

std::string CalcolaPortanzaSuperficiali() {
    // A mat without its mesh has no resultants: refused before anything
    // changes, rather than checking the other elements and leaving the mat
    // silently out.
    if (const Long e = ElementoPlateaSenzaNodi(); e != 0) return TestoRTF(TestoNodiPlateeMancanti(e), 20, 0, 1);
    // Only this run's own results go stale here: the other runs' results and
    // flags, and the property panel's edit copy, are not this run's to touch.
    Mod.FlagPortanzaSup = 0;
    const long massimo = static_cast<long>(Mod.NumeroMacroElementi);
    AvanzamentoCalcolo(0, massimo);
    if (Mod.NumCmbValidePortanza == 0)
        return TestoRTF("Non esistono combinazioni valide per il calcolo della portanza!", 20, 0, 1);
    // A factor the run would divide by and cannot: refused once, naming it,
    // before any result changes.
    if (const std::string causa = FattoreNonValidoPortanza(); !causa.empty()) {
        const std::string testo = TestoCalcoloNonEseguito(causa);
        SegnalaCalcoloRifiutato();
        MostraMessaggio(testo, TitoloAvviso(), Icona::Avviso);
        return TestoRTF(TestoDatiRTF(testo), 20, 0, 1);
    }

    DimensionaRisultatiPortanza();
    StatoRun s;
    s.ctx.Imp = ImpostazioniPortanza::Correnti();
    Long progresso = 0;  // one count over mats, then beams and plinths

    // Mats, each as a whole under its first element.
    const Long colonnePlatee = std::max<Long>(Mod.CombMacroPlatee.colonne(), 0);
    for (Long m = 1; m <= Mod.MacroPlatee.limite(); ++m) {
        ++progresso;
        AvanzamentoCalcolo(progresso, massimo);
        const Long e = Mod.MacroPlatee[m].PrimoElemento;
        if (e < 1 || e > Ris.RisultatiPortanza.righe() || m > Mod.CombMacroPlatee.righe()) continue;
        NotaElementoInCalcolo(e);
        PerOgniColonna(colonnePlatee, [&](Long c) {
            return VerificaCombinazione(s, e, colonnePlatee, false, Mod.CombMacroPlatee(m, c), c);
        });
    }

    // Beams and plinths.
    const Long ultimo = std::min<Long>(Mod.NumElementi, Mod.Elementi.limite());
    for (Long i = 1; i <= ultimo; ++i) {
        const std::string genere = Mod.Elementi[i].Genere();
        if (genere != "TRV" && genere != "PLN") continue;
        ++progresso;
        AvanzamentoCalcolo(progresso, massimo);
        NotaElementoInCalcolo(i);
        const Long colonne = ColonneElemento(i);
        const bool plinto = genere == "PLN";
        PerOgniColonna(colonne,
                       [&](Long c) { return VerificaCombinazione(s, i, colonne, plinto, Mod.CombElementi(i, c), c); });
    }

    // One warning for the run, naming the units computed without the
    // inertial-effect factors.
    if (!s.SenzaEffettiInerziali.empty())
        MostraMessaggio(TestoEffettiInerzialiNonApplicabili(s.SenzaEffettiInerziali), TitoloAvviso(), Icona::Avviso);

    Mod.FlagPortanzaSup = 1;
    RiepilogoCmbPeggiore();

    std::string messaggi;
    for (Long k = 1; k <= Mod.NumeroMacroElementi && k < static_cast<Long>(Mod.ElencoMacroElementi.size()); ++k)
        messaggi += MessaggiVerificaSup(Mod.ElencoMacroElementi[static_cast<std::size_t>(k)]);
    Mod.SupNonVerificati = messaggi.empty() ? 0 : 1;

    const bool inglese = Mod.LinguaInglese != 0;
    // A run that computed no combination of any element (every element
    // beyond its stratigraphy, every axial force tensile...) shows no
    // result: it does not count as done, and its log says so after the
    // elements' own messages.
    const bool nessuno = NessunaCombinazioneCalcolata();
    if (nessuno) Mod.FlagPortanzaSup = 0;
    if (!messaggi.empty() || nessuno) {
        return TestoRTF(
                   inglese ? "Warning! There are unverified items!" : "Attenzione, ci sono elementi non verificati!",
                   20, 0, 1) +
               TestoRTF("\\par ", 16, 0, 0) + messaggi +
               (nessuno ? TestoRTF("\\par ", 20, 0, 0) + ChiusuraNessunElementoCalcolato() : std::string());
    }
    return TestoRTF(inglese ? "Verifications are positive for all items." : "Tutti gli elementi risultano verificati.",
                    20, 0, 1) +
           TestoRTF("\\par ", 16, 0, 0);
}

void StampaRiepilogoPortanza(std::ostream& out) {
    const Long ultimo = std::min<Long>(Mod.NumElementi, Mod.Elementi.limite());
    for (Long i = 1; i <= ultimo; ++i) {
        const Elemento& e = Mod.Elementi[i];
        const std::string genere = e.Genere();
        if (genere != "TRV" && genere != "PLN" && genere != "PLT") continue;
        // A check that could not be made reads "N.C.", as the reports
        // print it; a companion without its combination is none.
        const auto rapporto = [](Single r) { return NumeroOppureNC(!RapportoSupNonCalcolabile(r), r, 4); };
        out << "Portanza " << i << ' ' << genere << " numero " << e.Numero << " CmbPortanza " << e.CmbPortanza
            << " RapportoPortanza " << rapporto(e.RapportoPortanza) << " CmbScorrL " << e.CmbScorrL
            << " RapportoScorrL " << rapporto(e.RapportoScorrL) << " CmbScorrT " << e.CmbScorrT
            << " RapportoScorrT " << rapporto(e.RapportoScorrT) << " QmaxPortanza "
            << NumeroOppureNC(e.CmbPortanza >= 0, e.SigmaMaxPortanza, 4) << " TLScorrL "
            << NumeroOppureNC(e.CmbScorrL >= 0, e.TLGovernante, 2) << " TBScorrT "
            << NumeroOppureNC(e.CmbScorrT >= 0, e.TBGovernante, 2) << '\n';
    }
}

}  // namespace vantora
