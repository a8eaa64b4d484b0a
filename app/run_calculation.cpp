/*
 * Runs one calculation kind on the shared globals Mod, Imp and Ris and returns its RTF log with a
 * set of outcome flags. EseguiCalcolo takes a full copy of that state, sets the kind in Mod, calls
 * the matching entry of the CalcoliProgramma table and then reads the outcome flags. If the run is
 * stopped on request or memory runs out, the copy is moved back before the message is built. The
 * table index, the name arrays and Mod.TipoCalcolo share the same numbering, 0 to 6, so they must
 * change together.
 */
#include "app/run_calculation.h"

#include <array>
#include <chrono>
#include <new>
#include <optional>
#include <utility>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/progress.h"
#include "core/results.h"
#include "core/rtf.h"
#include "core/run_stop.h"
#include "core/services.h"
#include "core/setting_factors.h"
#include "core/settings.h"
#include "piles/capacity/pile_archive.h"
#include "piles/capacity/pile_run.h"
#include "piles/winkler/curves.h"
#include "piles/winkler/winkler_run.h"
#include "shallow/bearing/bearing_run.h"
#include "shallow/settlement/settlement_run.h"
#include "shallow/winkler/winkler_run.h"

namespace vantora {
namespace {

bool Inglese() { return Mod.LinguaInglese != 0; }

// What a run may change, taken before it and put back when memory runs out.
// What a run may change, put back when it is stopped or runs out of
// memory: the model, the settings and the results, with the archive of the
// distinct piles and their load-settlement curves, which the pile run
// discards at its start.
struct StatoPrimaDelCalcolo {
    // Attuale fills these members by position, so their order must match its list. curveA and
    // curveB have the same type, as do puntiA and puntiB, so a swap would still compile.
    Modello mod;
    Impostazioni imp;
    Risultati ris;
    Vettore<PaloArchivio> archivio;
    Integer numArchivio;
    Matrice<PuntoCurva> curveA, curveB;
    Vettore<Integer> puntiA, puntiB;

    // Copies every global listed, so it can itself throw std::bad_alloc; no global has been
    // changed by then.
    static StatoPrimaDelCalcolo Attuale() {
        return {Mod,          Imp,          Ris,           ArchivioPali, NumPaliArchivio, CurveTrasferimentoA,
                CurveTrasferimentoB, NumPuntiCurveA, NumPuntiCurveB};
    }
    // Good for one call only: the members are moved from, which is why the callers reset the
    // optional straight afterwards.
    void Ripristina() {
        Mod = std::move(mod);
        Imp = std::move(imp);
        Ris = std::move(ris);
        ArchivioPali = std::move(archivio);
        NumPaliArchivio = numArchivio;
        CurveTrasferimentoA = std::move(curveA);
        CurveTrasferimentoB = std::move(curveB);
        NumPuntiCurveA = std::move(puntiA);
        NumPuntiCurveB = std::move(puntiB);
    }
};

std::string WinklerPali() { return IntestazioneRTF() + CalcolaWinklerPali() + ChiusuraRTF(); }

}  // namespace

// The table is built on the first call and returned by reference, so a replaced entry stays in
// force for later runs. Entries 3 and 6 hold the same function; only the Mod.TipoCalcolo set by
// EseguiCalcolo tells them apart.
std::array<CalcoloProgramma, 7>& CalcoliProgramma() {
    static std::array<CalcoloProgramma, 7> calcoli{
        [] { return IntestazioneRTF() + WinklerDaPortanza() + ChiusuraRTF(); },
        [] { return IntestazioneRTF() + CalcolaPortanzaSuperficiali() + ChiusuraRTF(); },
        [] {
            // steady_clock is not affected by changes to the system time during a long run.
            const auto inizio = std::chrono::steady_clock::now();
            const std::string log = CalcolaCedimentiSuperficiali();
            const auto fine = std::chrono::steady_clock::now();
            // duration_cast drops the fraction: 59.9 seconds are reported as 59.
            const long long secondi = std::chrono::duration_cast<std::chrono::seconds>(fine - inizio).count();
            return IntestazioneRTF() + log + TestoTempoCalcolo(secondi) + ChiusuraRTF();
        },
        WinklerPali,
        [] {
            // The run has its own statement because the operands of + have no fixed evaluation
            // order, and VerificheCalcoloPali() must be called after it.
            const std::string log = CalcolaPortanzaCedimentiPali();
            return IntestazioneRTF() + BloccoVerifichePali(VerificheCalcoloPali()) + log + ChiusuraRTF();
        },
        [] { return IntestazioneRTF() + WinklerDaCedimenti() + ChiusuraRTF(); },
        WinklerPali};
    return calcoli;
}

std::string NomeCalcolo(int tipo) {
    static constexpr std::array<const char*, 7> italiano{
        "costanti di Winkler delle fondazioni superficiali dal carico limite",
        "portanza delle fondazioni superficiali",
        "cedimenti delle fondazioni superficiali",
        "costanti di Winkler dei pali",
        "portanza e cedimenti dei pali",
        "costanti di Winkler delle fondazioni superficiali dall'analisi dei cedimenti",
        "costanti di Winkler dei pali (modo 4)"};
    static constexpr std::array<const char*, 7> inglese{
        "shallow foundation Winkler constants from the limit load",
        "shallow foundation bearing capacity",
        "shallow foundation settlements",
        "pile Winkler constants",
        "pile capacity and settlements",
        "shallow foundation Winkler constants from the settlement analysis",
        "pile Winkler constants (mode 4)"};
    // Keeps the array index in range; kind 7, for example, is named "7".
    if (tipo < 0 || tipo > 6) return std::to_string(tipo);
    return (Inglese() ? inglese : italiano)[static_cast<std::size_t>(tipo)];
}

std::string TestoMemoriaEsaurita(int tipo, long elemento) {
    std::string dove;
    // With index 0 or one beyond the limit, `dove` stays empty and the message names the
    // calculation alone.
    if (elemento >= 1 && elemento <= Mod.Elementi.limite()) {
        const Elemento& e = Mod.Elementi[elemento];
        dove = (Inglese() ? ", element n. " : ", elemento n. ") + std::to_string(e.Numero) + " (" + e.Genere() + ")";
    }
    if (Inglese())
        return "Not enough memory for the calculation \"" + NomeCalcolo(tipo) + "\"" + dove +
               ": the calculation was stopped; the model and the earlier results are unchanged.";
    return "Memoria insufficiente per il calcolo \"" + NomeCalcolo(tipo) + "\"" + dove +
           ": il calcolo è stato interrotto; il modello e i risultati precedenti sono invariati.";
}

std::string TestoCalcoloInterrotto(int tipo) {
    if (Inglese())
        return "The calculation \"" + NomeCalcolo(tipo) +
               "\" was stopped: the model and the earlier results are unchanged.";
    return "Il calcolo \"" + NomeCalcolo(tipo) +
           "\" è stato interrotto: il modello e i risultati precedenti sono invariati.";
}

EsitoEsecuzioneCalcolo EseguiCalcolo(int tipo) {
    EsitoEsecuzioneCalcolo esito;
    // The range test comes first so that the table is never indexed outside 0 to 6. An empty entry
    // returns here with disponibile still false, since calling an empty std::function would throw.
    if (tipo < 0 || tipo > 6 || !CalcoliProgramma()[static_cast<std::size_t>(tipo)]) return esito;
    esito.disponibile = true;
    const auto& calcolo = CalcoliProgramma()[static_cast<std::size_t>(tipo)];

    // Declared outside the try so that the handlers can reach it; it stays empty until the copy is
    // complete.
    std::optional<StatoPrimaDelCalcolo> prima;
    NotaElementoInCalcolo(0);
    AzzeraInterruzione();
    // The stop request and the run's thread are cleared however the run ends.
    struct Fine {
        ~Fine() {
            ImpostaThreadCalcolo(false);
            AzzeraInterruzione();
        }
    } fine;
    ImpostaThreadCalcolo(true);
    try {
        // Taken before TipoCalcolo is set, so a restore also brings back the earlier kind. If the
        // copy runs out of memory, `prima` stays empty and the handler has nothing to restore.
        prima.emplace(StatoPrimaDelCalcolo::Attuale());
        Mod.TipoCalcolo = static_cast<Integer>(tipo);
        // These resets clear what an earlier run left, so the flags read after the calculation
        // belong to this one.
        AzzeraCalcoloRifiutato();
        AzzeraErroreTrappato();
        AzzeraArrestoCalcolo();
        esito.log = calcolo();
        esito.rifiutato = CalcoloRifiutato();
        esito.erroreTrappato = ErroreTrappato();
        esito.arrestato = CalcoloArrestato();
        if (esito.arrestato) esito.messaggio = TestoArrestoCalcolo();
        esito.nessunElemento = NessunElementoCalcolato();
        // Refused runs, runs with a trapped error and runs halted by their data also return here,
        // so the snapshot is dropped without being restored.
        return esito;
    } catch (const CalcoloInterrotto&) {
        if (prima) {
            prima->Ripristina();
            prima.reset();
        }
        esito.interrotto = true;
        // Built after the restore, so the language is read from the restored Mod.
        esito.messaggio = TestoCalcoloInterrotto(tipo);
        esito.log = IntestazioneRTF() + TestoRTF(esito.messaggio, 20, 0, 1) + ChiusuraRTF();
    } catch (const std::bad_alloc&) {
        const long elemento = ElementoInCalcolo();
        if (prima) {
            prima->Ripristina();
            // Releases what is left of the snapshot before the message and log need memory of
            // their own.
            prima.reset();
        }
        esito.memoriaEsaurita = true;
        // The index is looked up in Mod.Elementi as it stood before the run, because the model is
        // already back in place.
        esito.messaggio = TestoMemoriaEsaurita(tipo, elemento);
        esito.log = IntestazioneRTF() + TestoRTF(esito.messaggio, 20, 0, 1) + ChiusuraRTF();
    }
    NotaElementoInCalcolo(0);
    return esito;
}

}  // namespace vantora
