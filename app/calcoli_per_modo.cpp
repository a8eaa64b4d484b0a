/*
 * Decides whether a calculation kind may run on the loaded job and words the refusal when it may
 * not. MotivoCalcoloRifiutato joins the two tests: it looks the pair up in the constant table
 * through CalcoloInModo, then asks MancanzaDelLavoro about the element and combination counts in
 * Mod. The first failing test supplies a relative clause, which is set into one sentence in the
 * program's language. An empty string means no objection throughout. Nothing here changes Mod, so
 * the answers hold only for the job and launch mode loaded at the time of the call.
 */
#include "app/calcoli_per_modo.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/run_calculation.h"
#include "core/model.h"
#include "core/numtext.h"

namespace vantora {
namespace {

// One-letter names keep the table's rows aligned. Only R changes the outcome in
// MotivoCalcoloRifiutato; W and S both pass on to the job's own test.
constexpr CalcoloNelModo W = CalcoloNelModo::Offerto;
constexpr CalcoloNelModo S = CalcoloNelModo::Eseguibile;
constexpr CalcoloNelModo R = CalcoloNelModo::Rifiutato;

// By launch mode (rows) and kind (columns).
constexpr std::array<std::array<CalcoloNelModo, 7>, 5> kTabella{{
    {S, W, W, S, W, R, S},  // 0 stand-alone
    {R, R, R, R, R, R, R},  // 1 inter_stra: the stratigraphy editor, no element loaded
    {W, R, R, W, R, R, S},  // 2 inter_wink: the geometry alone, no load combination
    {S, W, W, S, W, R, S},  // 3 inter_geot
    {R, R, S, S, R, W, W},  // 4 inter_winkiter
}};

const char* ParolaModo(int modo) {
    switch (modo) {
        case 0: return nullptr;
        case 1: return "inter_stra";
        case 2: return "inter_wink";
        case 3: return "inter_geot";
        case 4: return "inter_winkiter";
        default: return nullptr;
    }
}

// What the launch mode lacks for the kind, as a relative clause after the
// mode's name ("che ..." / "which ...").
std::string MancanzaDelModo(int tipo, int modo) {
    // The order of these tests matters: mode 1 refuses every kind, so it must answer before the
    // tests on the kind.
    if (modo == 1)
        return InLingua("che apre solo l'editor delle stratigrafie e non carica alcun elemento",
                        "which opens only the stratigraphy editor and loads no elements");
    if (tipo == 5)
        return InLingua("che non legge i carichi netti e i cedimenti medi del passo precedente (RISU.GEO)",
                        "which does not read the mean net pressures and settlements of the previous pass (RISU.GEO)");
    if (tipo == 4 && modo == 4)
        return InLingua("che non prepara le sezioni dei pali", "which does not prepare the pile sections");
    // Among the table's refused pairs only mode 2 gets here, as modes 1 and 4 have already
    // returned and modes 0 and 3 run kind 4.
    if (tipo == 4)
        return InLingua("che non legge le combinazioni di carico e non prepara le sezioni dei pali",
                        "which reads no load combinations and does not prepare the pile sections");
    // Kinds 0 and 1 are the refused ones left in mode 4, hence a text about shallow foundations.
    if (modo == 4)
        return InLingua("che delle fondazioni superficiali calcola solo la tensione litostatica alla base, non il "
                        "carico limite",
                        "which computes only the overburden stress at the base of the shallow foundations, not "
                        "their limit load");
    if (modo == 2)
        return InLingua("che legge la sola geometria, senza combinazioni di carico",
                        "which reads the geometry alone, without load combinations");
    // No refused pair of the table gets this far; it serves values outside it, such as kind 7 in
    // mode 0.
    return InLingua("che non offre questo calcolo", "which does not offer this calculation");
}

std::string NomeModo(int modo) {
    const char* parola = ParolaModo(modo);
    // The null test comes first because a string cannot be built from a null pointer. Mode 3 gives
    // "3 (inter_geot)", mode 0 just "0".
    return std::to_string(modo) + (parola != nullptr ? std::string(" (") + parola + ")" : "");
}

}  // namespace

CalcoloNelModo CalcoloInModo(int tipo, int modo) {
    // Must precede the casts below: a negative value would become a huge unchecked index.
    if (tipo < 0 || tipo > 6 || modo < 0 || modo > 4) return R;
    // The mode picks the row, the reverse of the parameter order: kind 3 in mode 1 reads row 1,
    // column 3, which is R, while swapped indices would give W.
    return kTabella[static_cast<std::size_t>(modo)][static_cast<std::size_t>(tipo)];
}

std::string MancanzaDelLavoro(int tipo) {
    // Any other number counts as a pile kind, so the range has to be checked beforehand, as
    // MotivoCalcoloRifiutato does through the table.
    const bool superficiale = tipo == 0 || tipo == 1 || tipo == 2 || tipo == 5;
    if (superficiale && Mod.NumeroMacroElementi <= 0)
        return InLingua("che non ha elementi di fondazione superficiale", "which has no shallow foundation elements");
    if (!superficiale && Mod.NumeroElementiPali <= 0)
        return InLingua("che non ha elementi di fondazione su pali", "which has no pile foundation elements");
    if (tipo == 1 && Mod.NumCmbValidePortanza <= 0)
        return InLingua("che non ha combinazioni di carico valide per il calcolo della portanza",
                        "which has no load combinations valid for the bearing capacity");
    if (tipo == 2 && Mod.NumCmbCedimenti <= 0)
        return InLingua("che non ha combinazioni di carico abilitate per il calcolo dei cedimenti",
                        "which has no load combinations enabled for the settlements");
    // One usable family of combinations is enough for kind 4, whereas kinds 1 and 2 each need
    // their own.
    if (tipo == 4 && Mod.NumCmbValidePortanza <= 0 && Mod.NumCmbCedimenti <= 0)
        return InLingua("che non ha combinazioni di carico valide per la portanza n\xC3\xA9 per i cedimenti",
                        "which has no load combinations valid for the bearing capacity or the settlements");
    return {};
}

std::string MotivoCalcoloRifiutato(int tipo) {
    const int modo = Mod.ModoInterazione;
    std::string dove, mancanza;
    if (CalcoloInModo(tipo, modo) == R) {
        dove = InLingua(" non si esegue nel modo di avvio ", " does not run in launch mode ") + NomeModo(modo);
        mancanza = MancanzaDelModo(tipo, modo);
    } else if (std::string m = MancanzaDelLavoro(tipo); !m.empty()) {
        // Ending on the job makes the clause that follows describe the job, not the mode.
        dove = InLingua(" non si esegue nel modo di avvio ", " does not run in launch mode ") + NomeModo(modo) +
               InLingua(" su questo lavoro", " on this job");
        mancanza = std::move(m);
    } else {
        return {};
    }
    const std::string k = std::to_string(tipo);
    // The closing words are true only if the caller asks before it runs or writes anything.
    return InLingua("vantora-calc: il calcolo \"" + NomeCalcolo(tipo) + "\" (tipo " + k + ")" + dove + ", " +
                        mancanza + ": nessun calcolo \xC3\xA8 stato eseguito e nulla \xC3\xA8 stato scritto.",
                    "vantora-calc: the calculation \"" + NomeCalcolo(tipo) + "\" (kind " + k + ")" + dove + ", " +
                        mancanza + ": no calculation was run and nothing was written.");
}

std::vector<int> OrdineDeiCalcoli(const std::vector<int>& calcoli) {
    std::vector<int> ordine = calcoli;
    // A stable partition keeps the given order within both groups, and repeated kinds stay: {4, 1,
    // 0, 1} becomes {1, 1, 4, 0}.
    std::stable_partition(ordine.begin(), ordine.end(), [](int k) { return k == 1; });
    return ordine;
}

}  // namespace vantora
