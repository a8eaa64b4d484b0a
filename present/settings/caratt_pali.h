// The rules and texts of the pile material and reinforcement dialog
// (FrmCarattPali), without Qt: the captions, the design values of the panel,
// the grid's rows and texts, the panel shown for a section, "Assegna" and
// "Rimuovi" on SezioniPali, and the normalisation of the seven boxes.
// All texts are Italian only.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/types.h"
#include "piles/sections/pile_sections.h"


namespace vantora::ui {

// --- Captions ----------------------------------------------------------------
inline constexpr const char* kTitoloFrmCarattPali = "Definizione Materiale e Armatura Pali di Fondazione";
inline constexpr const char* kCornicePannelloPali = "Materiale - Armature";
inline constexpr const char* kCorniceElementiPali = "Elementi Fondazioni Profonde";
inline constexpr const char* kEtichettaCalcestruzzo = "Calcestruzzo";              // Label1
inline constexpr const char* kEtichettaAcciaio = "Acciaio Arm.";                   // Label2
inline constexpr const char* kEtichettaEsistente = "Materiale Esistente";          // Label5
inline constexpr const char* kEtichettaApplicaTutti = "Applica a tutti i pali del modello";  // Check2
inline constexpr const char* kPulsanteAssegna = "Assegna";                         // Command1(2)
inline constexpr const char* kPulsanteRimuovi = "Rimuovi";                         // Command1(3)
inline constexpr const char* kPulsanteOk = "Ok";                                   // Command1(0)

// The labels of the seven boxes Text1..Text7 (index 1..7; 0 unused), with
// their runs of blanks.
extern const std::array<const char*, 8> kEtichetteCaselleCarattPali;
// The design texts of Text1..Text7 (index 1..7).
extern const std::array<const char*, 8> kTestiInizialiCarattPali;

// The grid's headers.
extern const std::array<const char*, 4> kIntestazioniGrigliaPali;

// --- Geometry (twips; 15 twips a pixel) ----------------------------------------
inline constexpr int kTwipsPixelCarattPali = 15;
inline constexpr int kLarghezzaFrmCarattPali = 9375;
inline constexpr int kAltezzaFrmCarattPali = 5670;
inline constexpr std::array<int, 4> kLarghezzeColonnePali{550, 800, 2000, 2600};
inline constexpr int kAltezzaIntestazionePali = 345;

// The entry selected in both lists at opening ("C25/30", "B450C").
inline constexpr Integer kVoceInizialeMateriali = 4;

// --- Trapped errors (tag, then the number, CR LF and the description) --------
inline constexpr const char* kTagCaricaCarattPali = "Impossibile importate Dati - ";  // Form.Load
inline constexpr const char* kTagTabellaCarattPali = "Impossibile Definire Tabella - ";
inline constexpr const char* kTagComandiCarattPali = "Error Dati Impostati - ";
// Shows the message of a trapped error: warning icon, title "Vantora".
void MostraErroreCarattPali(const char* tag, int numero);

// --- Lists ---------------------------------------------------------------------
// The names of concrete rows 0..10 and steel rows 0..4, read without
// selecting them (CalcestruzzoCorrente and AcciaioCorrente do not move).
std::vector<std::string> NomiCalcestruzziPali();
std::vector<std::string> NomiAcciaiPali();

// --- The grid ------------------------------------------------------------------
// The grid's rows, header included: NumeroElementiPali + 1 when there are
// more than 18 pile elements, otherwise 19.
Long RigheGrigliaPali(Long numeroElementi);
// " L = <L, 1 decimal>   D = <D, 1 decimal>".
std::string TestoDimensionePalo(const SezionePalo& s);
// The four cells of row k (k, element number, dimensions, state text) from
// row k of SezioniPali; throws std::out_of_range for a row it does not have.
std::array<std::string, 4> TestiRigaPali(Long k);

// --- The panel -----------------------------------------------------------------
struct PannelloPali {
    Integer Calcestruzzo = kVoceInizialeMateriali;  // entry of Combo1, -1 none
    Integer Acciaio = kVoceInizialeMateriali;       // entry of Combo2, -1 none
    Integer Esistente = 0;                          // Check1
    std::array<std::string, 8> Testo;               // Text1..Text7 (index 0 unused)
    // The section the panel was filled from (PannelloDaSezione) and the
    // texts it showed then: a box still reading its text gives "Assegna"
    // that section's value whole, not the value of its rounded text.
    std::optional<SezionePalo> Mostrata;
    std::array<std::string, 8> TestoMostrato;

    PannelloPali();
};

// SetDatiPali: the panel for row k of SezioniPali. Returns false, and leaves
// the panel alone, when k is outside SezioniPali. A class or grade outside
// its list leaves that list with no entry (-1), an existing flag other than
// 0 and 1 leaves the box clear; `errore` then gets 5 (the first such field
// gives the message) and every other control is still filled from the row.
bool PannelloDaSezione(Long k, PannelloPali& pannello, int& errore);

// Text1 and Text2 are enabled exactly when the existing flag is not 0.
inline bool FattoriConfidenzaAbilitati(Integer esistente) { return esistente != 0; }

// The chosen rows: 1..NumeroElementiPali with "Applica a tutti", else isel.
std::vector<Long> RigheScelteCarattPali(bool tutti, Long isel);

// "Assegna": checks the whole panel and the rows first (a bar count outside
// 16 bits is error 6, a row SezioniPali does not have error 9) and then
// writes every chosen row: materials, existing flag, confidence factors,
// bars (rounded, halves away from zero), diameters and cover (mm to cm),
// state 1, manual moment; name, L, D and element number are kept. Returns 0,
// or the error number with nothing changed.
int AssegnaSezioniPali(const PannelloPali& pannello, const std::vector<Long>& righe);

// The caption of box `casella` (1..7) in messages: its label without the
// runs of blanks ("Copriferro [mm]").
std::string DidascaliaCasellaPali(int casella);
// The panel's boxes against their ranges (core/physical_ranges.h) before
// "Assegna" writes them: the confidence factors above 0 when the material
// is existing, the bar count a number from 0 to 1000 once rounded, the bar
// and stirrup diameters above 0 up to 100 mm, the manual moment from 0, and
// the cover from 0 to less than half the diameter of every chosen pile. A
// word, an empty box or a minus sign is refused, never read as 0 or
// dropped. Empty when the panel passes; otherwise the refusal naming the
// first box at fault and its range.
std::string CampoNonValidoPali(const PannelloPali& pannello, const std::vector<Long>& righe);
// "Assegna" as the dialog runs it: the checks of AssegnaSezioniPali (rows,
// then the 16-bit bar count), then CampoNonValidoPali, then the writing.
// Returns 0, an error number, or -1 with `rifiuto` set; nothing is changed
// unless it returns 0.
int AssegnaSezioniPaliVerificate(const PannelloPali& pannello, const std::vector<Long>& righe,
                                 std::string& rifiuto);

// "Rimuovi": every chosen row becomes the default section with its own
// diameter, length and element number (the name empty). Returns 0, or 9
// with nothing changed when a row is missing.
int RimuoviSezioniPali(const std::vector<Long>& righe);

// --- Results computed on other sections -------------------------------------

// What the dialog opened on: the sections of the pile elements (rows
// 1..NumeroElementiPali) and ArmatureDefinite.
struct IstantaneaCarattPali {
    std::vector<SezionePalo> sezioni;
    Long armatureDefinite = 0;
};
IstantaneaCarattPali IstantaneaSezioniPali();

// True when the pile run would now compute on other sections than those of
// `prima`: a field it reads (all but the name) differs in a row of a pile
// element, or the assigned sections came into or out of use
// (ArmatureDefinite turned 1, or from 1, while a section is assigned).
bool SezioniPaliCambiate(const IstantaneaCarattPali& prima);

// "La variazione delle armature e dei materiali dei pali comporta
// l'annullamento dei calcoli di portanza e cedimenti dei pali eseguiti", or
// its English text.
std::string TestoAvvisoSezioniPali();

// "Ok" ("Assegna" and "Rimuovi" have written the sections already): when
// SezioniPaliCambiate and pile capacity or settlement results exist, clears
// FlagPortanzaPali and FlagCedimentiPali through the commit path of every
// window (present/settings/modifica_lavoro.h): the warning, and a view of
// results back to the model. Opened by the pile run's own question just
// before it computes (`perCalcolo`), it clears them without a word: the run
// computes them again. True when the flags were cleared.
bool ChiudiCarattPali(const IstantaneaCarattPali& prima, bool perCalcolo);
// The close box: the sections of the pile elements and ArmatureDefinite
// back as `prima` holds them; nothing is cleared, nothing said.
void RipristinaSezioniPali(const IstantaneaCarattPali& prima);

// The text of box `casella` (1..7) on leaving it: the value read with
// ValoreNumerico written with three decimals ("0.000"), with none for Text3.
// A text that is not a number (NumeroDigitato: a word, an empty box) stays
// as typed, so that "Assegna" refuses it instead of taking 0.
std::string NormalizzaCasellaPali(std::string_view testo, int casella);

}  // namespace vantora::ui
