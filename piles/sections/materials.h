// Reinforcing steel grades and concrete classes of the pile sections.
//
// A pile section names its materials by the row of these two tables; the
// same row numbers are stored in the project archive and in the pile files
// of the drawing program, so the order of the rows is fixed for good.
// Selecting a row fills the current record of its material with the row's
// characteristic values and, for concrete, the values derived from them.
#pragma once

#include <optional>
#include <string>

#include "core/types.h"

namespace vantora {

// One reinforcing-steel grade. Stresses and moduli in daN/cm².
struct Acciaio {
    std::string Nome;
    double TensioneAmmissibile = 0;   // allowable stress
    bool AderenzaMigliorata = false;  // ribbed bar
    double Fyk = 0;                   // characteristic yield strength
    double Ftk = 0;                   // characteristic tensile strength
    double Allungamento = 0;          // elongation at failure, fraction
    double ModuloElastico = 0;
    double ModuloTaglio = 0;
    double Poisson = 0;
    double DilatazioneTermica = 0;  // per °C
    double Densita = 0;             // kg/m³

    bool operator==(const Acciaio&) const = default;
};

// One concrete class. Strengths and moduli in daN/cm².
struct Calcestruzzo {
    std::string Nome;
    std::string ClassiEsposizione;  // exposure classes served, as shown
    double Rck = 0;                 // characteristic cube strength
    double FckClasse = 0;           // cylinder strength written in the name
    double Fck = 0;                 // cylinder strength derived from Rck (used by the checks)
    double Fctm = 0;                // mean tensile strength
    double Ecm = 0;                 // secant elastic modulus
    double ModuloTaglio = 0;
    double Densita = 0;  // kg/m³

    bool operator==(const Calcestruzzo&) const = default;
};

// Number of rows: steel 0..4, concrete 0..10.
inline constexpr Integer kNumeroAcciai = 5;
inline constexpr Integer kNumeroCalcestruzzi = 11;

// Values shared by every steel grade.
inline constexpr double kModuloElasticoAcciaio = 2060000;
inline constexpr double kModuloTaglioAcciaio = 793100;
inline constexpr double kPoissonAcciaio = 0.3;
inline constexpr double kDilatazioneTermicaAcciaio = 1.2e-5;
inline constexpr double kDensitaAcciaio = 7850;
inline constexpr double kDensitaCalcestruzzo = 2500;

// The grade and the class last selected.
extern Acciaio AcciaioCorrente;
extern Calcestruzzo CalcestruzzoCorrente;

// The steel grade of a row (common values included); nothing for a row
// outside the table.
std::optional<Acciaio> DatiAcciaio(Integer indice);
// The concrete class of a row with its derived values; nothing for a row
// outside the table.
std::optional<Calcestruzzo> DatiCalcestruzzo(Integer indice);

// Fills the derived values of a concrete record from its Rck:
//   fck  = 0.83·Rck, to the nearest integer (halves to even);
//   fctm = 3·(fck/10)^0.66667 (fck/10 in MPa), to one decimal (halves to even);
//   Ecm  = 10·round(22000·((fck/10 + 8)/10)^0.3)  (halves to even);
//   G    = round(Ecm/2.24)  (halves to even);
//   density 2500 kg/m³.
void DerivaCalcestruzzo(Calcestruzzo& c);

// Selects steel row `indice` into AcciaioCorrente. A row outside the table
// leaves the grade's own fields as they were, sets the common values and
// returns false: the caller must not use the record as that row.
bool TabellaAcciai(Integer indice);
// Selects concrete row `indice` into CalcestruzzoCorrente. A row outside the
// table leaves the class's own fields as they were, recomputes the derived
// values from the Rck held and returns false.
bool TabellaCalcestruzzi(Integer indice);

}  // namespace vantora
