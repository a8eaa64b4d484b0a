#include "app/calcoli_per_modo.h"

#include <array>

#include "app/run_calculation.h"
#include "core/numtext.h"

namespace vantora {
namespace {

constexpr CalcoloNelModo W = CalcoloNelModo::Offerto;
constexpr CalcoloNelModo S = CalcoloNelModo::Eseguibile;
constexpr CalcoloNelModo R = CalcoloNelModo::Rifiutato;

// By launch mode (rows) and kind (columns).
constexpr std::array<std::array<CalcoloNelModo, 7>, 5> kTabella{{
    {S, W, W, S, W, R, S},  // 0 stand-alone
    {R, R, R, R, R, R, R},  // 1 inter_stra: the stratigraphy editor, no element loaded
    {W, W, W, W, R, R, S},  // 2 inter_wink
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
std::string Mancanza(int tipo, int modo) {
    if (modo == 1)
        return InLingua("che apre solo l'editor delle stratigrafie e non carica alcun elemento",
                        "which opens only the stratigraphy editor and loads no elements");
    if (tipo == 5)
        return InLingua("che non legge i carichi netti e i cedimenti medi del passo precedente (RISU.GEO)",
                        "which does not read the mean net pressures and settlements of the previous pass (RISU.GEO)");
    if (tipo == 4 && modo == 4)
        return InLingua("che non prepara le sezioni dei pali", "which does not prepare the pile sections");
    if (tipo == 4)
        return InLingua("che non legge le combinazioni di carico e non prepara le sezioni dei pali",
                        "which reads no load combinations and does not prepare the pile sections");
    if (modo == 4)
        return InLingua("che delle fondazioni superficiali calcola solo la tensione litostatica alla base, non il "
                        "carico limite",
                        "which computes only the overburden stress at the base of the shallow foundations, not "
                        "their limit load");
    return InLingua("che non offre questo calcolo", "which does not offer this calculation");
}

}  // namespace

CalcoloNelModo CalcoloInModo(int tipo, int modo) {
    if (tipo < 0 || tipo > 6 || modo < 0 || modo > 4) return R;
    return kTabella[static_cast<std::size_t>(modo)][static_cast<std::size_t>(tipo)];
}

std::string MotivoCalcoloRifiutato(int tipo, int modo) {
    if (CalcoloInModo(tipo, modo) != R) return {};
    const char* parola = ParolaModo(modo);
    const std::string nomeModo = std::to_string(modo) + (parola != nullptr ? std::string(" (") + parola + ")" : "");
    const std::string k = std::to_string(tipo);
    return InLingua("vantora-calc: il calcolo \"" + NomeCalcolo(tipo) + "\" (tipo " + k +
                        ") non si esegue nel modo di avvio " + nomeModo + ", " + Mancanza(tipo, modo) +
                        ": nessun calcolo è stato eseguito e nulla è stato scritto.",
                    "vantora-calc: the calculation \"" + NomeCalcolo(tipo) + "\" (kind " + k +
                        ") does not run in launch mode " + nomeModo + ", " + Mancanza(tipo, modo) +
                        ": no calculation was run and nothing was written.");
}

}  // namespace vantora
