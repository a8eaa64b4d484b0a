// The soil parts of the stratigraphy editor: the soil panel with its apply
// button, the groundwater controls, the handlers of the two soil trees with
// the drag of a database soil onto the archive tree, and the stratigraphy
// archive commands. The editor window hosts them through OspiteStratigrafie
// and places Pannello() and Falda() in its layout.
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <string>

#include "core/platform/file_dialog.h"
#include "core/types.h"
#include "ui/editors/ospite_stratigrafie.h"

class QCheckBox;
class QMimeData;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace vantora::widgets {
class AlberoTerreni;
class CasellaNumerica;
}  // namespace vantora::widgets

namespace vantora::ui {

class PannelloTerrenoQt;

// The drag-start rule of both soil trees: the left button alone is down, a
// node was pressed and it is not the root, and the pointer stands anywhere
// but at the press position (compared exactly, no distance threshold).
bool AvviaTrascinamento(Qt::MouseButtons pulsanti, const QTreeWidgetItem* nodo, bool radice, QPointF premuto,
                        QPointF attuale);

// The soils database name after a stratigraphy archive: "==> " followed by
// the archive name less its last four characters (empty base for a shorter
// name).
std::string NomeDatabaseDaArchivio(const std::string& archivio);

class TerreniEditor : public QObject {
    Q_OBJECT
public:
    // Construct once the host's trees exist: the handlers are installed on
    // them here. `finestra` parents the panel and the groundwater controls.
    TerreniEditor(OspiteStratigrafie& ospite, QWidget* finestra);
    ~TerreniEditor() override;

    PannelloTerrenoQt* Pannello() const { return pannello_; }
    QWidget* Falda() const { return falda_; }
    QCheckBox* Check3() const { return check3_; }
    QLabel* Label2() const { return label2_; }
    widgets::CasellaNumerica* Text2() const { return text2_; }

    // --- The archive tree's choice (the host's TreeView1.MouseDown) ----------
    // Archive soil k (1-based) of the current stratigraphy shown for editing.
    void MostraTerrenoArchivio(Long k);
    // No soil shown (the root, a stratigraphy chosen): panel emptied and
    // disabled, TerrenoSelezionato -1, the preview at the slider's hatch.
    void SvuotaPannello();
    Long TerrenoSelezionato() const;
    // "Applica le modifiche al terreno".
    void ApplicaTerreno();

    // --- Groundwater --------------------------------------------------------------
    // The groundwater controls in line with the current stratigraphy (the
    // stratigraphy choice): Check3 changed by code runs its click handler.
    void AllineaFalda();
    // Enter passed to the level box: commits a pending level (the host's
    // archive and stratigraphy commands and its moves over the column).
    void ConfermaFalda();
    // The level box's text, empty while the groundwater is off.
    QString TestoFalda() const;

    // --- Database tree --------------------------------------------------------------
    Long TerrenoDatabaseScelto() const { return terrenoDatabaseScelto_; }
    QTreeWidgetItem* NodoDatabase() const { return nodoDatabase_; }
    QPointF PuntoPremutoDatabase() const { return premutoDatabase_; }
    // The database tree's press handler (X = Y = -1: the keyboard choice).
    void PremiAlberoDatabase(QPointF punto);
    // The description of database soil k in List1.
    void DescriviTerrenoDatabase(Long k);

    // --- Dropping on the archive tree ------------------------------------------------
    // Whether the archive tree accepts a drag: only a soil of the database
    // tree (told by the tree's name in the drag's data and by the drag's
    // source object, when there is one).
    bool AccettaTrascinamento(const QMimeData* dati, const QObject* sorgente) const;
    // A database soil dropped: added to the current stratigraphy's archive.
    void AggiungiTerrenoArchivio();

    // --- Stratigraphy archive commands ------------------------------------------------
    void ApriArchivioStratigrafie();
    void SalvaArchivioStratigrafie();
    // The window's file dialog (one per window).
    DialogoFile& Dialogo() { return dialogo_; }
    // The pause while each opened stratigraphy is shown (100 ms).
    void ImpostaPausa(int millisecondi) { pausa_ = millisecondi; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Check3Click();
    void TrascinaDa(QTreeWidget* albero, QTreeWidgetItem* nodo);

    OspiteStratigrafie& ospite_;
    // The host's trees, kept here so that events met while the host is
    // being destroyed never reach it.
    QPointer<QObject> vistaArchivio_, database_;
    QPointer<QWidget> finestra_;
    PannelloTerrenoQt* pannello_;
    QWidget* falda_;
    QCheckBox* check3_;
    QLabel* label2_;
    widgets::CasellaNumerica* text2_;
    bool allineando_ = false;

    Long terrenoDatabaseScelto_ = 0;
    QTreeWidgetItem* nodoDatabase_ = nullptr;
    QPointF premutoDatabase_{-1, -1};

    DialogoFile dialogo_;
    int pausa_ = 100;
};

}  // namespace vantora::ui
