// The rules of the pile settings dialog Frm_SetProfonde without Qt: the
// captions in both languages, the controls' values written from the settings
// and read back by OK (with the correction of the two Ks coefficients), the
// cell of the settings tables that each box of the three factor grids shows,
// the enabling of those boxes, the calculation-combination list of launch
// mode 4, "Salva" and the two reloads.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/types.h"
#include "present/settings/casella_lasciata.h"
#include "present/settings/modifica_lavoro.h"

namespace vantora::ui {

// --- Captions -----------------------------------------------------------

// One caption: the control's name as the dialog names it ("Option1(1)",
// "SSTab1(0)" for a tab, "Frm_SetProfonde" for the window), its Italian text
// and its English text (null when the Italian one stays in English mode).
struct DidascaliaProfonde {
    const char* controllo;
    const char* italiano;
    const char* inglese;
};

// Every caption of the window, the factor grids' labels included.
const std::vector<DidascaliaProfonde>& DidascalieProfonde();
// The caption of `controllo` in the language of `inglese` (the Italian one
// when the control has no English caption); empty for an unknown control.
std::string DidascaliaProfondeDi(const std::string& controllo, bool inglese);

// --- Factor grids -----------------------------------------------------------

// The grids of boxes: Text6 (safety factors), Text7 (driven piles), Text8
// (bored piles).
enum class GrigliaProfonde { Text6, Text7, Text8 };

// A cell of the settings tables, with the indices of Imp: for Text6 the row
// of SicurezzaPaliTA (0 static, 1 seismic) and its column 1..6; for Text7
// and Text8 the table of CoeffResistenzaPali (1 driven, 2 bored, 3 driven
// under code 2, 4 bored under code 2), its row 1..6 and its column 1..6.
struct CellaProfonde {
    int tabella = 0;  // 0 for Text6
    int riga = 0;
    int colonna = 0;
    bool operator==(const CellaProfonde&) const = default;
};

// The cell that box `indice` of `griglia` shows and OK writes under the code
// of practice `normativa` (Text6: 0..11; Text7, Text8: 0..35, 6 x display
// row + display column; display rows R1 static, R1 seismic, R2 static, R2
// seismic, R3 static, R3 seismic; display columns 1 and 2 show the bulb and
// the shaft in compression).
CellaProfonde CellaGrigliaProfonde(GrigliaProfonde griglia, int indice, Integer normativa);
Single& ValoreCellaProfonde(const CellaProfonde& cella, GrigliaProfonde griglia);

// How a box of a grid stands after the window has filled itself.
enum class SfondoCasella { Normale, Grigio, Bianco };
struct StatoCasellaProfonde {
    bool abilitata = true;
    SfondoCasella sfondo = SfondoCasella::Normale;
    bool operator==(const StatoCasellaProfonde&) const = default;
};
// The designed state of each box, turned into "enabled on white" for the
// display columns 0 to 4 of Text7 and Text8 when `normativa` is not 2.
StatoCasellaProfonde StatoGrigliaProfonde(GrigliaProfonde griglia, int indice, Integer normativa);

// --- Controls as values -------------------------------------------------

// The values of the window's controls. An option group holds the index of its
// selected button, -1 when none is selected.
struct ControlliProfonde {
    int Option1 = -1;   // 1..3
    int Option2 = -1;   // 1..3
    int Option4 = -1;   // 1..6
    int Option5 = -1;   // 1, 2
    int Option17 = -1;  // 1, 2
    int Option18 = -1;  // 1, 2
    int Option21 = -1;  // 1, 2
    int Option22 = -1;  // 1, 2
    int Option3 = -1;   // 0, 1
    int Option6 = 0;    // 0, 1 (Option6(0) is selected as designed)
    std::array<bool, 2> Check1{};
    // Check3 .. Check11 at their numbers (0..2 unused).
    std::array<bool, 12> Check{};
    std::array<std::string, 12> Text6;
    std::array<std::string, 36> Text7;
    std::array<std::string, 36> Text8;
    std::array<std::string, 4> Text17;
    std::array<std::string, 3> Text21;  // 1, 2
    std::array<std::string, 2> Text2;
    std::string Text1, Text4, Text5, Text9;
    // The user's delta: Check2, Text3 and the window's copy of
    // CoeffDeltaUtente (Imp.DeltaPaliImposto), which OK stores.
    bool Check2 = false;
    std::string Text3;
    Single DeltaUtente = -1;
    bool operator==(const ControlliProfonde&) const = default;
};

// The controls as Frm_SetProfonde.ScriviForm writes them from the settings
// (Imp) under the code of practice Mod.Normativa. A setting outside its
// coding selects no button of its group (GerarchiaIpotesi: Option6(0)); a
// check box is ticked for any setting other than 0. Check1(1) holds
// RiduzioneVesic: the window gives it to the box only when the box is
// enabled (Vesic selected).
ControlliProfonde ControlliDaImpostazioni();

// The message of a Ks coefficient out of its range: empty when `valore` lies
// within it (limits included); `corretto` gets the value to store.
std::string CorrezioneKs(Single valore, bool infissi, Single& corretto);

// The first factor box whose text is not a number in its range
// (core/physical_ranges.h), as a refusal naming the box and the range; empty
// when all are. The boxes: the grids Text7, Text8 and Text6 but their
// critical-load column, Text17(0) and Text17(1) (partial factors), Text9 and
// Text1 (correlation factors xi).
std::string FattoreNonValidoProfonde(const ControlliProfonde& c);
// The refusals of every such box, in the same order.
std::vector<std::string> FattoriNonValidiProfonde(const ControlliProfonde& c);
// At the opening (and after a reload): when boxes show settings outside
// their range (read so from a file or the registry), one warning with the
// refusal of each (TestoFattoriMemorizzati), so that the user mends them
// before OK.
void AvvisaFattoriMemorizzatiProfonde(const ControlliProfonde& c);

// Leaving a numeric box (present/settings/casella_lasciata.h): the text the
// box shows afterwards. A text that is not a number in the box's range (the
// partial-factor range for the grids Text6, Text7, Text8 but their
// critical-load column, and for Text17(0) and Text17(1)) shows the setting
// again, and the refusal, quoting what was typed and the range, is shown at
// once; a number in its range shows in the box's pattern ("0.00"; Text17(2)
// "0", Text17(3) "0.0"). The critical-load column takes any number.
std::string LasciaGrigliaProfonde(GrigliaProfonde griglia, int indice, const std::string& testo);
std::string LasciaText17(int indice, const std::string& testo);
// The same for the boxes "Text1" and "Text9" (correlation factors xi, 1.21
// to 1.7, named by their factor), "Text2(0)" and "Text2(1)" (the
// coefficients a of Ks, 0.66 to 1 and 0.75 to 2), "Text4" and "Text5" (the
// Broms coefficients, above 0 up to 100). Text17(2) takes 0 to 100 % and
// Text17(3) 0 to 100000 cm. Another name gives the text back unchanged.
std::string LasciaCasellaProfonde(const std::string& controllo, const std::string& testo);

// OK's 25 steps: every control into the pile settings (Imp) and
// `cmbSelezionata` into Mod.CmbCalcoloWinkler, and the window's delta into
// CoeffDeltaUtente. When the window reloaded its settings, `ricaricate` (the
// window's copy, RicaricaProfonde) comes into force first, then the
// controls. The two Ks coefficients are
// corrected with their messages (bored piles first, through MostraMessaggio)
// and written back into `c.Text2` as they were stored. Then the results that
// a changed setting makes stale are cleared (AnnullaCalcoliProfonde); an OK
// that changes no setting a run reads clears nothing. False, with the
// refusal shown and nothing committed, when a factor box fails
// FattoreNonValidoProfonde.
bool ConfermaProfonde(ControlliProfonde& c, Long cmbSelezionata, const Impostazioni* ricaricate = nullptr);

// "Salva" after OK: the three registry values "Par_Prof_1" to "Par_Prof_3";
// when the store refused one, one warning that the settings apply to this
// session only. True when every value was stored.
bool SalvaRegistroProfonde();

// The question of a reload button (0 "Impostazioni Utente", 1 "Impostazioni
// Default") in the language in use.
std::string DomandaRicaricaProfonde(int indice);
// The reload: asks its question; on Yes replaces the settings of `copia`,
// the window's copy of the settings, by the user's saved values (a value
// missing or unreadable leaves its setting of the copy) or by the defaults
// and returns true; on No changes nothing and returns false. The settings
// in force and the results are left as they are: OK brings the copy into
// force (ConfermaProfonde) and clears what it makes stale; Annulla drops it.
bool RicaricaProfonde(int indice, Impostazioni& copia);
// The controls as ControlliDaImpostazioni writes them from `copia`.
ControlliProfonde ControlliDaCopia(const Impostazioni& copia);

// --- Results computed with other settings -----------------------------------

// The calculations whose results a change of the pile settings makes stale.
struct CalcoliProfonde {
    bool portanzaPali = false;  // the pile run: FlagPortanzaPali and FlagCedimentiPali
    bool winklerPali = false;   // FlagWinklerPali
    bool winklerSup = false;    // FlagWinklerSup (the calculation combination of launch mode 4)
    bool operator==(const CalcoliProfonde&) const = default;
    bool nessuno() const { return !portanzaPali && !winklerPali && !winklerSup; }
};

// The settings the pile runs read, as they stand now.
struct IstantaneaProfonde {
    Impostazioni imp;
    Long cmbCalcoloWinkler = 0;
};
IstantaneaProfonde IstantaneaImpostazioniProfonde();

// The runs that read a setting which differs between `prima` and the
// settings in force. The pile run (capacity, transverse capacity and
// settlements) reads the axial options, the tip theories and their
// reductions, the safety and resistance factors, the correlation factors,
// the transverse-capacity options and coefficients, and, for the settlement
// of a pile restrained at the toe, the two safety factors of the maximum
// working load and the Ko method. The pile Winkler run reads the axial
// options, the tip theories and reductions, those safety factors, the Ko
// method, the depth criterion of the stresses with its percentage and
// depth, the interference of the bulbs and, in launch mode 4, the
// calculation combination, which the shallow Winkler run of that mode
// reads too. The Vesic reduction counts only under the Vesic tip theory;
// the Ks options, the delta coefficient, the deformable thickness and the
// rigid-restraint and rigid-rotation options are read by no run.
CalcoliProfonde CalcoliCambiatiProfonde(const IstantaneaProfonde& prima);

// The result families of `calcoli` (present/settings/modifica_lavoro.h).
Famiglie FamiglieProfonde(const CalcoliProfonde& calcoli);
// Clears the flags of the results that the change from `prima` makes stale
// where such results exist (FlagPortanzaPali with FlagCedimentiPali,
// FlagWinklerPali, FlagWinklerSup) through the commit path of every window
// (ConfermaModifica): one warning naming them, and a view of results back to
// the model. Returns what was cleared; nothing when no setting a run reads
// changed.
CalcoliProfonde AnnullaCalcoliProfonde(const IstantaneaProfonde& prima);
// The warning of AnnullaCalcoliProfonde in the language in use.
std::string TestoAvvisoProfonde(const CalcoliProfonde& annullati);

// --- Delta and the calculation combination --------------------------------

// Check2 and Text3 at opening: ticked and the value when CoeffDeltaUtente
// (Imp.DeltaPaliImposto) is above 0, else clear and "20.00".
bool DeltaUtenteAttivo();
std::string TestoDeltaUtente();
// Leaving Text3: a number above 0 and below 90 becomes the window's delta
// `deltaUtente` and shows as "0.00"; anything else is refused naming the
// box and its range, and the box shows the window's delta again (20.00
// when it is taken from the soil). Returns the box's text and the refusal
// (shown already; empty when taken).
CasellaLasciata LasciaTestoDelta(const std::string& testo, Single& deltaUtente);
// What Text3 shows for the window's delta `delta` (20.00 when it is taken
// from the soil): a box showing another text was typed in and not left.
std::string TestoDelta(Single delta);
// Clearing Check2: the window's delta becomes -1 (taken from the soil).
void DeltaDaTerreno(Single& deltaUtente);

// Whether the window offers the calculation combinations: launch mode 4 with
// "RISU.GEO" in the exchange folder.
bool CombinazioniOfferte();
// The entries "Cmb. n. " + k + " - " + the name of combination k of the first
// element, for each k of CmbWinkOK (item data: the position).
std::vector<std::string> VociCombinazioniProfonde();
// The entry to select at opening for Mod.CmbCalcoloWinkler among `voci`
// entries: its position, or -1 when it is not a position of the list.
int VoceInizialeProfonde(Long cmbCalcoloWinkler, int voci);

}  // namespace vantora::ui
