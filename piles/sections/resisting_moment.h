// Resisting moment of a pile section.
//
// The transverse capacity of a pile needs the resisting (yield) moment of its
// circular reinforced-concrete section, in simple bending or under the pile's
// axial force, and a verdict on whether the section withstands the action.
// SetGeometriaPalo prepares one section (bars, materials, design strengths)
// in a ContestoSezionePalo; MomentoResistentePalo then checks actions against
// it. The section check itself works in kN, kN·m, MPa and cm: moments are
// divided by 10000, forces by 100 (with the sign of the axial force turned to
// compression positive) and strengths by 10 on the way in.
#pragma once

#include <array>
#include <stdexcept>
#include <string>

#include "core/types.h"
#include "piles/sections/materials.h"
#include "piles/sections/pile_sections.h"
#include "piles/sections/section_solver.h"

namespace vantora {

// Everything the check of one pile section holds: the section as handed to
// the solver and the solver itself. SetGeometriaPalo starts it afresh for
// every section, so nothing of a previous section survives, not even after a
// set-up that fails.
struct ContestoSezionePalo {
    Integer Normativa = 0;  // code of practice of the section check
    double Raggio = 0;      // D/2, cm
    Long NumeroBarre = 0;
    // Bar centres from the corner of the square circumscribing the section
    // (cm) and bar areas (cm²); entries 0 to NumeroBarre − 1 are used.
    std::array<double, kMaxBarreSezione> BarreX{};
    std::array<double, kMaxBarreSezione> BarreY{};
    std::array<double, kMaxBarreSezione> BarreArea{};
    // Materials of the section (the rows of the steel and concrete tables).
    Acciaio MaterialeAcciaio;
    Calcestruzzo MaterialeCalcestruzzo;
    // Confidence factors of the existing material.
    Single FCCalcestruzzo = 0;
    Single FCAcciaio = 0;
    // Strengths in MPa and partial factors, as the section check receives them.
    double Fcd = 0;  // f'cd
    double Fyd = 0;
    double Fck = 0;
    double Fyk = 0;
    double GammaC = 0;
    double GammaS = 0;
    SolutoreSezioneCircolare Solutore;
};

// An error of the set-up of a section: the run-time error number and a line
// that says what was wrong.
class ErroreSezionePalo : public std::runtime_error {
public:
    ErroreSezionePalo(int numero, const std::string& dettaglio)
        : std::runtime_error(dettaglio), numero_(numero), dettaglio_(dettaglio) {}
    int numero() const { return numero_; }
    const std::string& dettaglio() const { return dettaglio_; }

private:
    int numero_;
    std::string dettaglio_;
};

// Error number of a row or bar outside its table.
inline constexpr int kErroreIndiceSezione = 9;

// Prepares `sezione` in `ctx`: code of practice (Mod.Normativa), radius,
// materials, bars, design strengths, solver. On an error stops there and puts
// its message in `errore` (shown by nobody): "Error Set Geometria Palo - ",
// the error number, a line break, the description and what was wrong; the
// solver stays empty and every check of the section then fails with a zero
// moment. Errors: a concrete class or steel grade outside its table (9),
// more than 201 bars (9), a negative bar count, a section too small for its
// cover, stirrups and bars (named by the element `numero`, as the user
// numbers it, unless it is negative, with the diameter and the room they
// take) or any value the solver refuses (5), existing material with a
// confidence factor of 0 (11). Returns true when the section is ready.
bool PreparaSezionePalo(ContestoSezionePalo& ctx, const SezionePalo& sezione, Long numero, std::string& errore);

// PreparaSezionePalo for the element the section names
// (SezionePalo.NumeroElemento); an error is shown (MostraErroreSezionePalo).
bool SetGeometriaPalo(ContestoSezionePalo& ctx, const SezionePalo& sezione);

// Shows the message of a failed set-up (warning icon, application title)
// and notes it as a trapped error of the run.
void MostraErroreSezionePalo(const std::string& testo);

// The room that cover, stirrups and bars take across a section, cm:
// 2·(cover + stirrup) + bar. The circle through the bar centres has a
// radius only in a pile wider than that.
double SpazioArmatureSezione(const SezionePalo& sezione);
// True when the section has bars and its diameter does not exceed that room
// (PosizioneBarre refuses it).
bool SezioneSenzaSpazio(const SezionePalo& sezione);
// Why such a section cannot be set up, in the program's language:
// "diametro del palo insufficiente per copriferro, staffe e barre (diametro
// 10 cm; copriferro, staffe e barre occupano 2 × (3.5 + 0.8) + 1.6 = 10.2
// cm)"; TestoSezioneSenzaSpazio puts "Palo n. <numero>: " before it, or
// capitalises it when `numero` is negative (no element).
std::string DettaglioSezioneSenzaSpazio(const SezionePalo& sezione);
std::string TestoSezioneSenzaSpazio(const SezionePalo& sezione, Long numero);

// Bars: n bars of diameter fiBarre (mm) evenly spaced on the circle through
// their centres, radius (D − 2·(fiStaffe/10 + copriferro + fiBarre/20))/2,
// bar 0 at (D/2 − r, D/2), counter-clockwise; area fiBarre²·0.00785398163397448
// cm². Throws ErroreSezionePalo for more than 201 bars (9, nothing stored) and
// for a negative count or a bar circle of no radius (5).
void PosizioneBarre(ContestoSezionePalo& ctx, Integer n, Single D, Single fiBarre, Single copriferro,
                    Single fiStaffe);

// Design strengths from ctx's materials and confidence factors:
//   esistente = 1: γc = γs = 1, fyd = fyk/FCs, f'cd = fck/(FCc·γc);
//   otherwise:     γc = 1.5, γs = 1.15, fyd = fyk/1.15, f'cd = fck/1.5.
// f'cd carries no long-term factor: the section check's concrete law applies
// the 0.85 (kFattoreLungaDurata) to it. Stored in MPa (daN/cm² / 10). Throws
// ErroreCalcolo (11) for a confidence factor of 0.
void ResistenzeProgetto(ContestoSezionePalo& ctx, Integer esistente);

// Hands the prepared section to the solver. Throws ErroreSezionePalo (5) when
// the solver refuses it.
void InizializzaVerificaSezione(ContestoSezionePalo& ctx);

// The action as the section check receives it: [0] = M1/10000 and
// [1] = M2/10000 (kN m), [2] = −N/100 (kN, compression positive), [3] to [5]
// 0; each of the first three whose size is below 1e-8 becomes +1e-8.
std::array<double, 6> AzioneSezione(Single N, Single M2, Single M1);

// Checks the action N (daN, negative in compression), M2 and M1 (daN cm, the
// second and the first moment component) against the section of ctx.
// `opzione` has no effect. My receives the resisting moment, daN cm, rounded
// to single precision, whatever the verdict. Returns 0 when the section
// withstands the action, −1 when it does not or has no capacity. When the
// axial force lies outside the range of the section only the ray through the
// action is evaluated: −1 when the action lies beyond the edge (always, in
// practice), otherwise the flag of that evaluation (1).
Integer MomentoResistentePalo(ContestoSezionePalo& ctx, Single N, Single M2, Single M1, Integer opzione,
                              double& My);

}  // namespace vantora
