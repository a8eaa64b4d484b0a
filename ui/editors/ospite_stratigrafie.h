// What the soil parts of the stratigraphy editor (the soil panel, the
// groundwater controls, the two soil trees with their drag and drop, and the
// stratigraphy archive commands) need of the editor window that hosts them.
// The editor window implements it; the tests use a small fake window.
#pragma once

#include <QPointF>
#include <string>

#include "core/types.h"

class QListWidget;
class QTreeWidgetItem;

namespace vantora::widgets {
class AlberoTerreni;
}  // namespace vantora::widgets

namespace vantora::ui {

class OspiteStratigrafie {
public:
    virtual ~OspiteStratigrafie() = default;

    // --- The current stratigraphy ------------------------------------------
    // True while a stratigraphy is chosen in the stratigraphy list (Combo1);
    // the current one is then Mod.Stratigrafie[Mod.StratigrafiaCorrente].
    virtual bool StratigrafiaScelta() const = 0;
    // Redraws the column of the current stratigraphy (DisegnaStratigrafia).
    virtual void DisegnaStratigrafia() = 0;
    // Refills the archive tree of the current stratigraphy and redraws the
    // column (ALBERO_archivi).
    virtual void AlberoArchivi() = 0;
    // The archive tree's choice as a keyboard choice: Button 1, Shift 0,
    // X = Y = -1, on the tree's selected node (TreeView1.MouseDown). It
    // fills the soil panel or empties it for the root.
    virtual void ScegliNodoArchivio() = 0;

    // True once the window closed, until it is loaded again: the job is as
    // closing left it, and no handler (a box left as the window goes away,
    // a click, a drop) may change it.
    virtual bool Chiusa() const { return false; }

    // --- The editor's modified flag (StratigrafieModificate) ----------------
    virtual bool Modificato() const = 0;
    virtual void ImpostaModificato(bool modificato) = 0;

    // --- Status bar ------------------------------------------------------------
    // Panel 2 (database name) or 3 (stratigraphy archive name).
    virtual void MostraPannelloStato(int pannello, const std::string& testo) = 0;

    // --- Stratigraphy list (Combo1) ---------------------------------------------
    // Empties the list (text and items).
    virtual void SvuotaElencoStratigrafie() = 0;
    // Adds a stratigraphy (trimmed name, item data its id), selects the new
    // item so that the list's click handler shows it, sets the list's text to
    // it and Mod.StratigrafiaCorrente to its list index.
    virtual void AggiungiEScegliStratigrafia(const std::string& nome, Long id) = 0;

    // --- Enabling -------------------------------------------------------------
    // After a stratigraphy archive was opened: enables the editor's own
    // controls (stratigraphy list, archive save, stratigraphy and layer
    // buttons, thickness box and its label, column picture cleared, both
    // trees) and sets the layer caption (Label1) to "Strato n. 1". The soil
    // panel and the groundwater controls are enabled by their own owners.
    virtual void AbilitaEditorDopoApertura() = 0;
    // The four archive buttons Command3(0)..Command3(3) enabled (after a
    // database soil was dropped on the archive tree).
    virtual void AbilitaComandiArchivio() = 0;

    // --- The two soil trees and the description list ------------------------------
    // The trees' hooks that these parts set: TreeView2's Premuto, Mosso and
    // TastoPremuto; TreeView1's Mosso, Accetta and Rilascio (the window keeps
    // TreeView1's Premuto and TastoPremuto). Both trees' collapse re-expands
    // the root.
    virtual widgets::AlberoTerreni* AlberoArchivio() = 0;  // TreeView1
    virtual widgets::AlberoTerreni* AlberoDatabase() = 0;  // TreeView2
    virtual QListWidget* DescrizioneDatabase() = 0;  // List1
    // Rebuilds the database tree from Mod.TerreniDatabase: every node text
    // followed by the origin in brackets when `conOrigini` (after a
    // stratigraphy archive was opened) or when the database name begins with
    // "==> " (the editor's own fill).
    virtual void RiempiAlberoDatabase(bool conOrigini) = 0;
    // The archive node and pointer of the last press on the archive tree
    // (NodoArchivio, PuntoPremutoArchivio: -1, -1 for a keyboard choice).
    virtual QTreeWidgetItem* NodoArchivio() const = 0;
    virtual QPointF PuntoPremutoArchivio() const = 0;
};

}  // namespace vantora::ui
