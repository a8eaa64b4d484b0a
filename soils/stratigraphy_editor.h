// The stratigraphy editor's operations on the store, without widgets: the
// editor's own state (modified flag, undo copy, selected soil, layer-deletion
// flag), re-dimensioning, closing, a new archive with its prototype soils,
// new and deleted stratigraphies, renaming, soils of the archive (new, copy,
// purge), the database colours after an import, the layers (insert, delete,
// thickness, a soil dropped on a layer) and the column's geometry, drawing
// plan and hit test. The window binds its controls to these.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/physical_ranges.h"
#include "core/services.h"
#include "core/types.h"

namespace vantora {

// --- State of the editor --------------------------------------------------------

// A copy of the stratigraphy tables: the counters, the exchange ids, the
// four tables and the archive colours.
struct CopiaStratigrafie {
    bool presente = false;
    Long UltimoIdStratigrafia = 0;
    Long NumStratigrafie = 0;
    Long StratigrafiaCorrente = 0;
    Long MaxIdStratigrafie = 0;
    std::map<Long, Long> IdScambioStratigrafie;
    Vettore<Stratigrafia> Stratigrafie;
    Matrice<Strato> Strati;
    Matrice<Terreno> TerreniArchivio;
    Matrice<Testo40> OrigineTerreniArchivio;
    Matrice<Long> Colori;
};
CopiaStratigrafie FotografaStratigrafie();
void RipristinaStratigrafie(const CopiaStratigrafie& c);

// The job as the editor window found it when it was loaded: the model (the
// stratigraphies, their soils archives, the soils database, the names), the
// archive colours and the sources of the database soils.
struct LavoroEditor {
    bool presente = false;
    Modello modello;
    Matrice<Long> coloriArchivio;
    Vettore<Testo40> originiDatabase;
};

// The editor window's members; they keep their values from one opening of
// the window to the next.
struct StatoEditorStratigrafie {
    Integer Modificato = 0;
    CopiaStratigrafie CopiaAnnulla;    // last state in which every layer had a soil
    CopiaStratigrafie CopiaCaricata;   // the tables as the window found them
    LavoroEditor LavoroCaricato;       // the whole job as the window found it
    Long TerrenoSelezionato = -1;
    Integer StratoEliminato = 0;
};
StatoEditorStratigrafie& EditorStrat();

// Loading: Modificato and StratoEliminato 0, no undo copy, the tables as
// found kept aside.
void AvviaStatoEditor();

// --- Re-dimensioning and colours -------------------------------------------------------

// Strati given ids 0..MaxIdStratigrafie (raised to the highest id, never
// lowered) by layers 0..the largest NumStrati, keeping layers 1..; position 0
// and what lies beyond the new bounds is emptied/dropped.
void RidimensionaStrati();
// The archives likewise (the core's RidimensionaTerreniArchivio), and the
// archive colour table grown to cover them (never below ids 0..1000 by soils
// 0..50).
void RidimensionaArchivi();
// Colour index of archive soil j of stratigraphy id; 0 outside the table.
Long ColoreArchivio(Long id, Long j);
// Sets it, growing the table when needed.
void ImpostaColoreArchivio(Long id, Long j, Long colore);

// True when a layer 1..NumStrati of some stratigraphy has no soil (code 0).
bool CeStratoSenzaTerreno();
// The undo copy taken now.
void PrendiCopiaAnnulla();
// The undo copy taken only when every layer has a soil (before an insertion).
void CopiaAnnullaSeCompleta();

// --- Closing ---------------------------------------------------------------------------

// The questions and texts of the editor (Italian or English by Mod.LinguaInglese).
std::string TestoStratiSenzaTerreno();
std::string TestoSalvaModifiche();

// The warning naming the stratigraphies whose equal soils were merged.
std::string TestoTerreniRiuniti(const std::vector<std::string>& stratigrafie);
// Merges the equal soils (codes aside) of every stratigraphy's archive, as a
// load of the stratigraphies does (UnisciTerreniUguali), and warns naming the
// stratigraphies concerned. True when a soil was merged.
bool UnisciTerreniUgualiEditor();

// Closing the window (close box or exit): merges the equal soils of each
// archive (UnisciTerreniUgualiEditor, told to the user) and, after an edit,
// numbers the soils job-wide as a load does (UnisciTerreniStratigrafie; a
// failure of it is shown and the window stays open, the tables as they
// were), asks what the launch mode calls
// for through MostraMessaggio, restores the undo copy (or, when none was
// taken since loading, the tables as loaded) on Yes to the incomplete-layer
// question, sets DatiCaricati in launch mode 2, and writes "stra.geo" on Yes
// to the save question. Returns false when the window stays open: an answer
// other than Yes to the first question (nothing changed), Cancel to the second
// or a failed write (its message shown): the tables and names as before
// closing began, Modificato kept.
bool ChiudiEditorStratigrafie();

// Closing without keeping the edits (the close box or Escape of the window
// opened from the main window): the job goes back to what the window found
// when it was loaded, byte for byte, and Modificato is 0. Nothing is asked.
void AnnullaEditorStratigrafie();

// --- New archive ---------------------------------------------------------------------------

// The archive name of a new archive: TitoloLavoro & ".str" in launch modes 1
// to 4, "Nuovo Archivio.str" stand-alone.
std::string NomeNuovoArchivioStratigrafie();
// Steps of a new archive on the tables: Modificato 1, the counters 0, the
// tables re-created empty (Stratigrafie 0..0, the others 0..1 by 0..1), no
// exchange ids, the archive name set.
void AzzeraArchivioStratigrafie();
// The prototype soils database loaded when none is (NomeDatabaseTerreni
// "Anonimo"): a missing file gets its message, a file of length 0 is skipped
// silently, a file that cannot be read gets the reader's message; whatever
// happens OrigineTerreniDatabase is sized to the database and filled with its
// name. Returns true when a database was read.
bool CaricaPrototipoEditor();

// --- Stratigraphies ------------------------------------------------------------------------

// The number of a new stratigraphy: one more than the highest number of the
// names that begin with "Nuova stratigrafia n." (read from the last 19 of the
// 40 stored characters, blanks ignored); nothing when it would not fit.
std::optional<Long> NumeroNuovaStratigrafia();
// "Nuova stratigrafia n. " & n.
std::string NomeNuovaStratigrafia(Long n);
// The message refusing a new stratigraphy, or empty when it may be made: a
// layer without soil, an id or a count beyond the readers' bounds.
std::string RifiutoNuovaStratigrafia();
// Appends the stratigraphy `nome` with id UltimoIdStratigrafia + 1, an empty
// archive, no groundwater and no layer (its first drawing gives it one);
// makes it current. The exchange files will name it by an id that no other
// stratigraphy holds or held since they were read (NuovoIdScambio,
// exchange/strat_block.h). Returns its position.
Long AggiungiStratigrafia(const std::string& nome);
// Removes the stratigraphy at `posizione`, moving the later ones down;
// returns the position that becomes current (the one before, or 0). Its
// layers and archive stay under its id, and the others keep their ids and
// their exchange ids. Nothing with fewer than 2.
Long CancellaElementoMatrice(Long posizione);
// Renames the stratigraphy at `posizione` from `vecchio` to `testo` (the full
// texts of the list): the new name is `testo` without the blanks around it
// (FormaNome), and every archive source equal to the old trimmed name
// (exact, case-sensitive) follows, stored in 40 characters; layers keep
// theirs. A name that changes marks the editor modified, so that closing
// saves it. Nothing for a `testo` of blanks only or empty.
void RinominaStratigrafia(Long posizione, const std::string& vecchio, const std::string& testo);

// --- Soils of the archive -------------------------------------------------------------------

struct EsitoTerrenoArchivio {
    bool fatto = false;
    Long posizione = 0;      // archive position of the new soil
    std::string messaggio;   // refused: the message (not shown)
};
// A new soil "Nuovo terreno" in the current stratigraphy's archive.
EsitoTerrenoArchivio NuovoTerrenoArchivio();
// A copy of archive soil `selezionato` (1..NumTerreni) with a new code and
// "(COPIA)" after its name; nothing for another value.
EsitoTerrenoArchivio CopiaTerrenoArchivio(Long selezionato);
// Removes from the current archive the soils that no layer of the current
// stratigraphy uses, keeping order, codes, colours and sources; returns how
// many are kept.
Long PurgaArchivio();
// The database colours after an import: a database soil equal (codes apart)
// to an archive soil takes its colour (the last such wins), the others take
// increasing colours used by no archive soil. `indicizzato` false: the
// plain double loop (kept for comparison).
void RicoloraDatabase(bool indicizzato = true);
// After an import of a named database: colours, OrigineTerreniDatabase sized
// to the database, every entry the database name.
void DopoImportazioneDatabase();

// --- Layers ------------------------------------------------------------------------------------

// "Strato n. " & k.
std::string EtichettaStrato(Long k);
// The layer named by the label (the number after its first 10 characters),
// taken within 1..NumStrati of stratigraphy s; 0 for an empty label or no layer.
Long StratoDaEtichetta(const std::string& etichetta, const Stratigrafia& s);
// A stratigraphy without layers gets its first one (100.0 cm, no soil, no
// groundwater, colour of archive soil 1 reset). Returns true when it did.
bool PrimoStratoSeVuota(Stratigrafia& s);
// Inserts a new layer above (`sopra`) or below layer k of the current
// stratigraphy; returns the new selected layer, or nothing when the count
// would pass the readers' bound (message in `rifiuto`).
std::optional<Long> InserisciStrato(Long k, bool sopra, std::string& rifiuto);
// Deletes layer k (more than one layer); returns the new selected layer.
Long CancellaStrato(Long k);
// The thickness a box takes: above 0, up to the physical range of a layer
// (core/physical_ranges.h), which the stratigraphy files read back.
inline constexpr IntervalloFisico kIntervalloSpessoreDigitato{"spessore dello strato", "layer thickness", 0.0,
                                                              kLunghezzaMassimaCm, "cm", false, true};
// The thickness typed for layer k: stored when it is a number
// (NumeroDigitato) in kIntervalloSpessoreDigitato (true when the value
// changed, which marks the editor modified); nothing for 0, less, a word or
// an empty text. The box's own text for the stored thickness (one held with
// more decimals than the box shows) keeps the thickness as it is.
struct EsitoSpessore {
    bool accettato = false;
    bool cambiato = false;
};
EsitoSpessore ConfermaSpessore(Long k, const std::string& testo);
// Archive soil `terreno` given to layer k (code, source, full copy).
bool AssegnaTerrenoStrato(Long k, Long terreno);
// Thickness of layer k as shown ("0.0").
std::string TestoSpessore(Long k);

// --- The column ----------------------------------------------------------------------------------

struct GeometriaColonna {
    double H = 0, W = 0;
    std::vector<Single> tetto, letto;  // 1..n (index 0 unused)
    Single totale = 0;
    bool falda = false;  // the groundwater band is drawn
    double yFalda = 0;
};
// Geometry of stratigraphy s in a picture of the given pixel size, with the
// groundwater level as the level box shows it (empty: none). A total of 0
// or less gives equal bands and no groundwater band.
GeometriaColonna CalcolaColonna(const Stratigrafia& s, int larghezza, int altezza, const std::string& testoFalda);
// The layer whose band holds y strictly (the last one), 0 on a boundary or
// outside.
Long StratoAlPunto(const GeometriaColonna& g, double y);

// One drawing step of the column.
struct PassoColonna {
    enum Tipo { Riquadro, Testo } tipo = Riquadro;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Long bordo = 0;
    int stile = 0;        // fill style 0..7
    Long riempimento = 0;
    std::string testo;    // Testo: at (x1, y1) in colour `bordo`
};
// The drawing of stratigraphy s with geometry g: sky, groundwater, for each
// layer its hatch band, colour band and text, the ground line.
std::vector<PassoColonna> PianoColonna(const Stratigrafia& s, const GeometriaColonna& g);

// --- Trees -------------------------------------------------------------------------------------------

struct VoceAlbero {
    std::string testo;
    Long colore = 0;   // RGB
    Long indice = 0;   // position + 1
};
// The archive of the current stratigraphy.
std::vector<VoceAlbero> VociArchivio();
// The loaded database, in the long form (with its sources) or the short one.
std::vector<VoceAlbero> VociDatabase(bool lunga);

}  // namespace vantora
