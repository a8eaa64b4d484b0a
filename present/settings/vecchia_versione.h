// Rules and texts of the code-of-practice question for old project archives
// (FrmVecchiaVers). Italian only.
#pragma once

#include <string>

#include "archive/binary_archive.h"
#include "core/types.h"

namespace vantora::ui {

inline constexpr const char* kTitoloVecchiaVers = "Dati normativa";
inline constexpr const char* kNormativaVecchiaVers = "Normativa";
inline constexpr const char* kDM96 = "D.M. 16/01/96";
inline constexpr const char* kDM2008 = "D.M. 14/03/2008 (NTC)";
inline constexpr const char* kEtichettaGammaRD = "GammaRD";

// The two lines of the explanation, joined by a line feed.
std::string MessaggioVecchiaVersione();
// The caption of ductility option 0..2.
std::string DidascaliaDuttilita(int classe);
// GammaRD of a ductility option: 1.3, 1.1, 1.0 (any other option 1.0).
Single GammaRDClasse(int classe);
// The box text of a ductility option: "1.30", "1.10", "1.00".
std::string TestoGammaRDClasse(int classe);

// The answer read from the controls at closing: code 0 when "D.M. 16/01/96"
// is selected, else 4; GammaRD from the box (ValoreNumerico: comma or point,
// 0 for a text that is no number); the class of the last ductility option
// chosen; Confermata for "&Ok".
SceltaNormativa SceltaDaControlli(bool dm96, Long classe, const std::string& testoGammaRD, bool confermata);

}  // namespace vantora::ui
