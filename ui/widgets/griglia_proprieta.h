// Property editor: a two-column tree (caption, value) of categories, shown
// expanded, and items under them. Items come in kinds: text (edited in a line
// editor), list (a combo of captioned entries, each carrying a number; the
// item's value is the number of the chosen entry) and check (a check box).
// Further kinds are registered with RegistraGenere, each with its own editor.
// An item may carry an in-place button (a caption and an id) drawn at the
// right of its value.
//
// Notifications:
// - ValidateEdit(item, text): before an edited text (or a check's new state,
//   "True"/"False") is accepted; the handler may replace the text, and the
//   grid then shows the replaced text;
// - ValueChanged(item): after a list choice (and after any kind registered
//   to notify so);
// - InplaceButtonDown(id): an in-place button was pressed.
//
// A handler may empty and rebuild the grid inside a notification: the new
// content is built aside and shown after the notification returns (queued
// on the event loop), so the editor that sent the notification is never
// destroyed under itself. Look-ups (Voce, Categorie) already see the new
// content.
#pragma once

#include <QPointer>
#include <QString>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QStandardItem;
class QStandardItemModel;

namespace vantora::widgets {

// Kinds of item. Numbers from kGenerePrimoLibero on are free for kinds that
// other windows register.
enum GenereVoce : int {
    kVoceCategoria = -1,
    kVoceTesto = 0,
    kVoceLista = 1,
    kVoceSpunta = 2,
    kGenerePrimoLibero = 16,
};

// One row of the grid: a category or an item. A default-constructed handle is
// empty (operator bool false); every call on an empty handle does nothing
// and reads empty values.
class VoceGriglia {
public:
    VoceGriglia() = default;
    explicit VoceGriglia(QStandardItem* valore) : valore_(valore) {}
    explicit operator bool() const { return valore_ != nullptr; }
    bool operator==(const VoceGriglia&) const = default;

    int Id() const;
    void ImpostaId(int id);
    int Genere() const;
    QString Titolo() const;
    // The text shown in the value column (a list's chosen caption).
    QString Testo() const;
    void ImpostaTesto(const QString& testo);
    // List: the number of the chosen entry (0 when none is chosen yet).
    int Numero() const;
    void ImpostaNumero(int numero);
    void AggiungiVoceLista(const QString& didascalia, int numero);
    // List: the captions and numbers of the entries, in order.
    std::vector<std::pair<QString, int>> VociLista() const;
    // Check.
    bool Spuntata() const;
    void ImpostaSpunta(bool si);
    // A free-kind value (a colour, for instance).
    QVariant Dato() const;
    void ImpostaDato(const QVariant& dato);
    // In-place button: caption and id (id 0 and empty caption when none).
    void AggiungiPulsante(const QString& didascalia, int id);
    QString DidascaliaPulsante() const;
    int IdPulsante() const;

    QStandardItem* Valore() const { return valore_; }
    // The model index of the row's value cell (caption cell for a category).
    QModelIndex Indice() const;

private:
    QStandardItem* valore_ = nullptr;
};

class GrigliaProprieta;

// The editor of one kind of item.
class EditoreGenere {
public:
    enum class Notifica { ValidateEdit, ValueChanged };
    virtual ~EditoreGenere() = default;
    // Which notification an accepted edit sends.
    virtual Notifica Tipo() const = 0;
    // A new editor widget, or nullptr for kinds edited in place (check).
    virtual QWidget* Crea(QWidget* genitore, GrigliaProprieta& griglia, const VoceGriglia& voce) const = 0;
    virtual void Carica(QWidget* editore, const VoceGriglia& voce) const = 0;
    // ValidateEdit kinds: the text the editor holds.
    virtual QString TestoEditore(QWidget* editore) const { (void)editore; return {}; }
    // ValueChanged kinds: writes the editor's value into the item; false when
    // the value did not change (no notification then).
    virtual bool Scrivi(QWidget* editore, VoceGriglia& voce) const { (void)editore; (void)voce; return false; }
};

class GrigliaProprieta : public QTreeView {
    Q_OBJECT

public:
    explicit GrigliaProprieta(QWidget* genitore = nullptr);
    ~GrigliaProprieta() override;

    // --- Building -----------------------------------------------------------
    // Empties the grid (queued while a notification runs, see above).
    void Svuota();
    // A category, shown expanded.
    VoceGriglia AggiungiCategoria(const QString& titolo);
    // An item of a kind under a category; text items take `testo` as their
    // value, list items their entries and number afterwards.
    VoceGriglia AggiungiVoce(VoceGriglia categoria, int genere, const QString& titolo, const QString& testo = {});

    // --- Reading ------------------------------------------------------------
    std::vector<VoceGriglia> Categorie() const;
    std::vector<VoceGriglia> Voci(VoceGriglia categoria) const;
    // The first item with the id, or an empty handle.
    VoceGriglia Voce(int id) const;
    // Where an item's value cell and its in-place button are, in the
    // viewport's pixels (empty when the item is not shown).
    QRect RettangoloValore(const VoceGriglia& voce) const;
    QRect RettangoloPulsante(const VoceGriglia& voce) const;
    // True while a rebuild made inside a notification waits to be shown.
    bool RicostruzioneInAttesa() const { return pendente_ != nullptr; }

    // --- Kinds ----------------------------------------------------------------
    static void RegistraGenere(int genere, std::shared_ptr<const EditoreGenere> editore);
    static const EditoreGenere* Editore(int genere);

    // --- Notifications --------------------------------------------------------
    std::function<void(VoceGriglia voce, QString& testo)> ValidateEdit;
    std::function<void(VoceGriglia voce)> ValueChanged;
    std::function<void(int idPulsante)> InplaceButtonDown;

    // Used by the delegate: sends a notification with the rebuild guard.
    void NotificaValidazione(VoceGriglia voce, QString& testo);
    void NotificaCambio(VoceGriglia voce);
    void NotificaPulsante(int id);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void AdattaColonne();
    QStandardItemModel* Attivo() const;
    void Entra();
    void Esci();
    void MostraPendente();

    QStandardItemModel* modello_ = nullptr;
    QStandardItemModel* pendente_ = nullptr;
    int notifiche_ = 0;
    bool mostraInCoda_ = false;
    static std::map<int, std::shared_ptr<const EditoreGenere>>& Generi();
};

// The delegate: editors by kind, the in-place button, check toggling.
class DelegatoGriglia : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DelegatoGriglia(GrigliaProprieta* griglia);
    QWidget* createEditor(QWidget* genitore, const QStyleOptionViewItem& opzione,
                          const QModelIndex& indice) const override;
    void setEditorData(QWidget* editore, const QModelIndex& indice) const override;
    void setModelData(QWidget* editore, QAbstractItemModel* modello, const QModelIndex& indice) const override;
    void updateEditorGeometry(QWidget* editore, const QStyleOptionViewItem& opzione,
                              const QModelIndex& indice) const override;
    void paint(QPainter* p, const QStyleOptionViewItem& opzione, const QModelIndex& indice) const override;
    bool editorEvent(QEvent* evento, QAbstractItemModel* modello, const QStyleOptionViewItem& opzione,
                     const QModelIndex& indice) override;
    QSize sizeHint(const QStyleOptionViewItem& opzione, const QModelIndex& indice) const override;

    // The button's rectangle inside a value cell.
    static QRect Pulsante(const QRect& cella, const QString& didascalia, const QFontMetrics& fm);

private:
    GrigliaProprieta* griglia_;
};

}  // namespace vantora::widgets
