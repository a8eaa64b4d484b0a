// The shallow-foundation settings dialog without Qt: the state of its
// controls (box texts, option choices, ticks, enabling), its captions by
// language, the combination list, the loading of the controls from the
// settings, the enabling rules, the checks on leaving a box, and the buttons
// (OK, Salva, the two reloads). The Qt window binds its widgets to this state.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/types.h"
#include "present/settings/modifica_lavoro.h"

namespace vantora::ui {

// Control state of the dialog. Option groups hold the index of the selected
// option (-1 none); the indices are those of the controls (Option3, Option13,
// Option15, Option12 and Option16 start at 1).
struct ControlliForm2 {
    std::array<std::string, 4> Text1;   // Ca, Delta, passive thrust (%), lateral resistance
    std::array<std::string, 2> Text2;   // Alfa1, Alfa2
    std::array<std::string, 2> Text3;   // mat reductions (%)
    std::array<std::string, 6> Text4;   // allowable stresses and SLE
    std::array<std::string, 6> Text5;   // M2
    std::array<std::string, 4> Text6;   // Winkler
    std::array<std::string, 2> Text7;   // hidden: Kh, friction angle
    std::string Text8;                  // Winkler max K
    std::array<std::string, 3> Text15;  // 1 imposed depth, 2 percentage (0 unused)
    std::array<std::string, 7> Text17;  // R factors

    int Option1 = -1;   // 0..3
    int Option2 = -1;   // 0..1
    int Option3 = -1;   // 1..2
    int Option13 = -1;  // 1..3
    int Option15 = -1;  // 1..2
    int Option12 = -1;  // 1..2
    int Option16 = -1;  // 1..2
    std::array<bool, 6> Check1{};
    bool Check2 = false;
    bool Check3 = false;

    int Scheda = 0;  // active tab

    // Enabling (true as designed).
    bool Frame2 = true, Frame3 = true, Frame4 = true, Frame5 = true, Frame7 = true, Frame8 = true, Frame9 = true;
    bool Frame10 = true, Frame11 = true, Frame12 = true;
    bool Alfa = true;  // Label2(0), Label2(1), Label2(2), Text2(0), Text2(1)
    bool Text6_1 = true, Text6_2 = true;
    bool Text15_1 = true, Text15_2 = true;
    bool Text7_0 = true, Text7_1 = true, Check3Abilitato = true;
    // Back colour of the two hidden boxes: true the window's, false an
    // editable box's.
    bool Text7_0Grigio = false, Text7_1Grigio = false;
    bool Text17_0 = true;
    bool Combo1 = true;  // Label8 and Combo1

    // The combination list: entry texts, item data, selected entry (-1 none)
    // and the text field.
    std::vector<std::string> Voci;
    std::vector<Long> Dati;
    int VoceScelta = -1;
    std::string TestoCombo;
};

// Window caption by language and design approach.
std::string TitoloForm2();
// Caption of a control by its name ("Frame5", "Option1(0)", "Label1(4)",
// "Scheda(0)" for the tabs ...) in the language of LinguaInglese; empty for
// an unknown name.
std::string DidascaliaForm2(const std::string& controllo);
// The inertial-effects note of Label11 (three lines joined by "\n").
std::string NotaInerzialiForm2();

// Rules of the handlers.
void RegolaScheda(ControlliForm2& c, int scheda);           // tab rule
void RegolaTeoria(ControlliForm2& c, int indice);          // Option1 click
void RegolaProfondita(ControlliForm2& c, int indice);      // Option3 click
void RegolaSpessore(ControlliForm2& c, int indice);        // Option15 click
void RegolaInerziali(ControlliForm2& c);                   // Check2 click
void RegolaKh(ControlliForm2& c);                          // Check3 click
void RegolaCombinazione(const ControlliForm2& c, Long& cmbSelezionata);  // Combo1 click

// Selecting from the dialog's own code: the click rule runs as for a user's
// click (an option only when the selection changes). An index that names no
// option of the group selects none and runs no rule.
void SelezionaOption1(ControlliForm2& c, Long indice);
void SelezionaOption3(ControlliForm2& c, Long indice);
void SelezionaOption15(ControlliForm2& c, Long indice);
void ImpostaCheck2(ControlliForm2& c, bool spunta);
void ImpostaCheck3(ControlliForm2& c, bool spunta);

// The combination list (offered in launch mode 4 when RISU.GEO exists in the
// exchange folder). A stored combination that is no position of the list
// selects no entry and leaves cmbSelezionata equal to it.
bool ListaCombinazioniOfferta();
void CaricaCombinazioni(ControlliForm2& c, Long& cmbSelezionata);

// Writes every settings control from the settings (the opening's loading and
// the reloads' refresh), with its few writes to the settings: zero settlement
// options take their defaults, KhDaModello above 1 becomes 1, KhUtente takes
// KhModello when the model's Kh is used.
void CaricaValori(ControlliForm2& c);

// --- The edit copy ------------------------------------------------------------

// What the window edits in the job: the settings and the calculation
// combination of launch mode 4, as they stand when taken.
struct IstantaneaSuperficiali {
    IstantaneaSuperficiali();
    Impostazioni imp;
    Long cmbCalcoloWinkler = 0;
};

// The window's session: the job as it was before the opening wrote its few
// settings (the zero settlement options, the model Kh switch, the user Kh),
// the controls as the opening showed them, and whether a reload put other
// settings in force since.
struct AperturaForm2 {
    IstantaneaSuperficiali lavoro;
    ControlliForm2 controlli;
    Long cmbSelezionata = 0;
    bool ricaricata = false;
};

// Annulla and the close box: the settings and the calculation combination
// back as they were before the opening, byte for byte.
void AnnullaForm2(const AperturaForm2& apertura);
// The controls hold the same values (texts, options, ticks; not the tab,
// the enabling nor the combination list).
bool StessiValoriForm2(const ControlliForm2& a, const ControlliForm2& b);
// The result families that read a setting which differs between `prima` and
// the settings in force: the stress and settlement options the settlement
// run; the Winkler parameters the shallow Winkler run; the bearing
// theories, coefficients and factors (both sets of R factors, the
// inertial effects and Kh) the bearing run. The shallow Winkler run reads
// all of them; in launch mode 4 the calculation combination is read by both
// Winkler runs, the piles' too.
Famiglie FamiglieCambiateSuperficiali(const IstantaneaSuperficiali& prima);

// The opening: tab 0 with its rule, the combination list, the loading;
// then, when factor boxes show settings outside their range (read so from a
// file or the registry), one warning with the refusal of each
// (TestoFattoriMemorizzati). With `apertura`, the session starts: the job
// before the loading, the controls after it.
void ApriForm2(ControlliForm2& c, Long& cmbSelezionata, AperturaForm2* apertura = nullptr);

// The checks on leaving a box (present/settings/casella_lasciata.h): a
// number in the box's range is rewritten in the box's pattern; a word, an
// empty box or a value outside the range shows the setting the box shows
// again, and the refusal quoting the caption, what was typed and the range
// is returned (empty when taken), to be shown once the box shows the
// setting. The ranges: Ca 6 to 10, Delta 5 to 10, passive thrust 0 to 50 %,
// Alfa 2 to 5, the percentages 0 to 100 (Text6(3) above 0), the factors
// (Text1(3), Text4, Text5, Text6(0), Text17) the partial-factor range, the
// width multiple Text6(2) 0 to 100, the largest Winkler K Text8 above 0 up
// to 100000, the imposed depth Text15(1) 0 to 100000 cm.
enum class GruppoCaselle { Text2, Text3, Text4, Text5, Text6, Text15, Text1, Text17, Text8 };
std::string LasciaCasella(ControlliForm2& c, GruppoCaselle gruppo, int indice);

// The caption of R box Text17(indice) in messages: column head and row head
// ("R3 Portanza", "R1 Sliding resistance"; "R3 * Portanza" for Text17(0)).
std::string DidascaliaFattoreR(int indice);
// The first factor box (Text4, Text5, Text6(0), Text1(3), Text17) whose
// text is not a number in the partial-factor range: the refusal naming it;
// empty when all are.
std::string FattoreNonValidoForm2(ControlliForm2& c);
// The refusals of every such box, in the same order.
std::vector<std::string> FattoriNonValidiForm2(ControlliForm2& c);

// CInt: to the nearest whole number, a half to the even neighbour.
Long InteroPari(double valore);

// OK: the steps of the dialog. False when it stopped at the friction-angle
// check (the dialog stays open; steps 1 to 25 are in force until Annulla
// puts the session back), or before step 1 when a factor box holds no
// number above 0 (FattoreNonValidoForm2: the message names the field;
// nothing is committed). The session's controls untouched and no reload:
// the job stays as it was before the opening (AnnullaForm2), nothing is
// cleared and nothing said. Otherwise every control is stored and the
// results whose settings changed since the opening (since the call without
// a session) are cleared with one warning naming them
// (FamiglieCambiateSuperficiali, ConfermaModifica).
bool ConfermaForm2(ControlliForm2& c, Long cmbSelezionata, const AperturaForm2* apertura = nullptr);
// Salva: OK, then the four registry values. False (nothing written) when OK
// stopped. A refused write is told once.
bool SalvaForm2(ControlliForm2& c, Long cmbSelezionata, const AperturaForm2* apertura = nullptr);
// The reloads (0 the user's registry settings, 1 the defaults) after their
// question; true when answered Yes and done. The settings reloaded are in
// the controls and in force while the window is open: the results are left
// to OK, and Annulla puts the former settings back (the window marks its
// session `ricaricata`).
bool RicaricaForm2(ControlliForm2& c, int indice);

// Message texts.
inline constexpr const char* kAvvisoCa = "Valore Ca compreso tra 6 e 10";
inline constexpr const char* kAvvisoDelta = "Valore Delta compreso tra 5 e 10";
inline constexpr const char* kAvvisoSpintaPassiva = "Valore massimo del contributo della spinta passiva = 50%";
std::string TestoAngoloAttrito();
std::string DomandaRicarica(int indice);

}  // namespace vantora::ui
