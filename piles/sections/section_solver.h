// Ultimate-limit-state check of a circular reinforced-concrete section under
// an axial force and a biaxial bending moment.
//
// One solver object holds one section: the circle of concrete, the
// longitudinal bars, the design strengths and the strain limits of the code
// of practice. Nothing is shared between objects, so each section starts from
// its own state and several sections can be checked side by side.
//
// Units: lengths in cm, areas in cm², stresses in MPa; forces in kN and
// moments in kN·m. The axial force is positive in compression.
//
// Geometry. The section is the circle of radius R centred at (R, R): the bar
// coordinates are measured from the corner of the square that circumscribes
// the section. A moment is described by its two components (Mx, My), the
// moments about the centre of the axial stresses, Σσ·(x − R)·dA and
// Σσ·(y − R)·dA: the vector (Mx, My) points from the centre towards the
// compressed side, so a positive Mx compresses the side of large x.
//
// Material laws (compression positive):
//   concrete, parabola-rectangle without tensile strength, reaching the
//   design stress fcd = 0.85·f'cd:
//     σc = fcd·[1 − (1 − ε/εc2)²]  for 0 ≤ ε ≤ εc2,
//     σc = fcd                     for εc2 ≤ ε ≤ εcu,   σc = 0 for ε ≤ 0;
//     f'cd is fck over the partial factor γc (or over the confidence factor
//     of an existing material); 0.85 is the long-term factor αcc that every
//     code of practice puts on it (NTC 2008 and 2018: fcd = αcc·fck/γc with
//     αcc = 0.85; D.M. 9/1/1996 limit states: 0.85·fcd in the same law).
//   steel, elastic-perfectly plastic, symmetric:
//     σs = Es·ε, limited to ±fyd, for |ε| ≤ εud;  Es = 206,000 MPa.
//   A bar displaces the concrete it occupies: a bar in the compressed zone
//   carries σs − σc(ε) on its area.
//
// Ultimate strain states (the pivots of the code of practice): the most
// tensioned bar at −εud (tension failure), the most compressed concrete fibre
// at εcu (crushing in bending), and, for the section entirely compressed, the
// fibre at (1 − εc2/εcu)·D from the compressed edge held at εc2, down to the
// uniform strain εc2 (pure compression). These planes are swept by one
// parameter t in [0, 3] along which the axial force grows from the tensile
// capacity −fyd·As to the squash load:
//   t in [0, 1]: the most tensioned bar at −εud, the top fibre from −εud to εcu;
//   t in [1, 2]: the top fibre at εcu, the bottom fibre from its value at t = 1
//                to 0;
//   t in [2, 3]: the fibre at (1 − εc2/εcu)·D at εc2, the bottom fibre from 0
//                to εc2.
// The depth of the most tensioned bar is taken at least R (the pivot never
// rises above the centre), 2R for a section without bars.
//
// Integration. The concrete stresses depend only on the distance s from the
// centre along the direction of the strain gradient; the circle is cut into
// strips across that direction, and with s = R·sin φ the strip width
// 2√(R² − s²)·ds becomes 2R²·cos²φ·dφ, a smooth integrand. The depth is split
// at the neutral axis and at the εc2 fibre (where the law changes) and each of
// the two compressed zones is integrated with 16 strips placed at the
// Gauss–Legendre abscissae in φ: the integrals of the law (a polynomial in
// sin φ of degree at most 3 times cos²φ) agree with their closed form to
// better than 1e-7 relative, well inside 0.1 %. Bars are summed one by one at
// their centres.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/types.h"

namespace vantora {

// Bars a section can hold: entries 0 to 200 of the bar tables.
inline constexpr int kMaxBarreSezione = 201;
// Elastic modulus of the reinforcing steel, MPa (2,060,000 daN/cm² of the
// steel table).
inline constexpr double kModuloElasticoAcciaioMPa = 206000.0;
// Long-term factor αcc of the concrete: the stress law reaches
// kFattoreLungaDurata·f'cd.
inline constexpr double kFattoreLungaDurata = 0.85;

// Operations of the section check.
inline constexpr Long kOperazioneMomentoResistente = 3;   // resisting moment at the given N, along the action
inline constexpr Long kOperazioneMomentoScansione = 21;   // the same, searching every direction of the neutral axis
inline constexpr Long kOperazioneRaggio = 1;              // where the ray through the action leaves the domain

// Strain limits of a code of practice (compression positive, absolute values).
struct LimitiDeformazione {
    double Ec2 = 0;  // concrete strain at the peak of the parabola
    double Ecu = 0;  // ultimate compressive strain of concrete in bending
    double Eud = 0;  // design ultimate tensile strain of the steel
};

// The limits of the code of practice `normativa` (the values of Normativa):
//   0 (D.M. 9/1/1996, limit states): εc2 = 0.002, εcu = 0.0035, εud = 0.010;
//   any other code (NTC 2008 and 2018, 2, 4, 5, 6): εc2 = 0.002,
//   εcu = 0.0035 (classes up to C50/60), εud = 0.9·εuk = 0.0675 (B450C,
//   εuk = 7.5 %).
LimitiDeformazione LimitiDeformazioneNormativa(Integer normativa);

// One longitudinal bar: centre from the corner of the circumscribing square
// (cm) and area (cm²).
struct BarraSezione {
    double X = 0;
    double Y = 0;
    double Area = 0;
};

// What a solver needs to know of its section.
struct DatiSezioneCircolare {
    double Raggio = 0;                 // cm
    std::vector<BarraSezione> Barre;   // at most kMaxBarreSezione
    double Fcd = 0;                    // f'cd = fck/γc (or fck/FC), MPa; the law reaches 0.85·f'cd
    double Fyd = 0;                    // design yield strength of steel, MPa
    double Es = kModuloElasticoAcciaioMPa;
    LimitiDeformazione Limiti;
};

// A plane of strains: ε(s) = EpsSuperiore − Curvatura·(R − s), where s is the
// coordinate from the centre along (cos Angolo, sin Angolo), the direction
// towards the most compressed fibre (s = R). Curvatura ≥ 0, in 1/cm.
struct PianoDeformazione {
    double Angolo = 0;
    double EpsSuperiore = 0;
    double Curvatura = 0;
};

// Resultants of a plane of strains: N in kN (compression positive), Mx and My
// in kN·m.
struct PuntoResistente {
    double N = 0;
    double Mx = 0;
    double My = 0;
    PianoDeformazione Piano;
};

// Outcome of taking a section.
enum class EsitoSezione {
    Pronta,
    RaggioNonValido,       // radius not positive or not a number
    TroppeBarre,           // more than kMaxBarreSezione bars
    BarraNonValida,        // a bar position or area not a number, or a negative area
    CalcestruzzoNonValido, // f'cd not positive or not a number
    AcciaioNonValido,      // fyd or Es not positive or not a number
    LimitiNonValidi,       // strain limits not positive or εcu < εc2
};

// What was wrong, in Italian or in English.
std::string TestoEsitoSezione(EsitoSezione esito, bool inglese);

class SolutoreSezioneCircolare {
public:
    // Takes a section. Invalid data leave the solver empty and return what
    // was wrong.
    EsitoSezione Imposta(DatiSezioneCircolare dati);
    // Forgets the section: every operation then produces nothing.
    void Svuota();
    bool Pronto() const { return pronto_; }
    const DatiSezioneCircolare& Dati() const { return dati_; }

    // Squash load (uniform strain εc2) and tensile capacity (every bar at
    // −εud), kN.
    double SforzoMassimo() const { return nMassimo_; }
    double SforzoMinimo() const { return nMinimo_; }

    // Resultants of any plane of strains.
    PuntoResistente Risultanti(const PianoDeformazione& piano) const;

    // The ultimate plane of strains of parameter t (0..3, see above) with the
    // compressed side towards the angle `angolo`.
    PianoDeformazione PianoUltimo(double angolo, double t) const;

    // The ultimate state at axial force `n` whose neutral axis is normal to
    // `angolo`; nothing when n is outside [SforzoMinimo, SforzoMassimo].
    std::optional<PuntoResistente> EquilibrioInDirezione(double angolo, double n) const;

    // The resisting moment at axial force `n` in the direction of the acting
    // moment (mx, my): the ultimate state whose moment vector is parallel to
    // the action. Nothing when n is beyond the squash load or the tensile
    // capacity, or when the direction cannot be matched.
    std::optional<PuntoResistente> MomentoResistente(double n, double mx, double my) const;
    // The same, found by sweeping the whole circle of neutral-axis directions
    // before refining: slower, used when the direct search fails.
    std::optional<PuntoResistente> MomentoResistenteScansione(double n, double mx, double my) const;
    // The point where the ray from the origin through (mx, my, n) leaves the
    // domain of resistance. Nothing for a zero action or an axial force beyond
    // the squash load.
    std::optional<PuntoResistente> IntersezioneRaggio(double mx, double my, double n) const;

    // One call of the section check. azione: [0] and [1] the moment
    // components, kN·m; [2] the axial force, kN, compression positive.
    // When the operation produces a result it writes risultati[2] and [3]
    // (the two moment components, kN·m) and [4] (the axial force, kN) and
    // returns 1; otherwise it leaves risultati alone and returns 0. Unknown
    // operations produce nothing.
    Long Esegui(Long operazione, const std::array<double, 6>& azione, std::array<double, 12>& risultati) const;

private:
    double TensioneCalcestruzzo(double eps) const;
    double TensioneAcciaio(double eps) const;
    void IntegraCalcestruzzo(double epsSup, double curvatura, double& n, double& m) const;
    double ProfonditaPivotA(double angolo) const;
    std::optional<PuntoResistente> AffinaDirezione(double n, double fi, double a, double ea, double b, double eb) const;
    std::optional<double> ScartoDirezione(double angolo, double n, double fi, PuntoResistente& punto) const;
    double CapacitaLungo(double n, double mx, double my, PuntoResistente* punto) const;

    DatiSezioneCircolare dati_;
    bool pronto_ = false;
    double nMassimo_ = 0;
    double nMinimo_ = 0;
    double scalaMomento_ = 0;  // kN·m, a moment of the size of the section's capacity
};

}  // namespace vantora
