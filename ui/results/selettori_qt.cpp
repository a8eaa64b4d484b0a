/*
 * Backs the three selector combo boxes with a flat list model and connects them to the selector
 * code in voci. CollegaVoci wraps each box in a ListaCombo, registers the three, then installs the
 * hooks through which voci fills the text panel, runs the node choice and hides labels. Filling
 * and selecting from code block the box's signals, so the click handling bound to `activated` is
 * left to the user's choices. An event filter on each box shortens captions that do not fit.
 */
#include "ui/results/selettori_qt.h"

#include <QComboBox>
#include <QEvent>
#include <QHelpEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>
#include <QFontMetrics>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QSignalBlocker>
#include <memory>

#include "ui/planview/riquadro.h"
#include "ui/results/finestra_risultati.h"
#include "ui/widgets/rich_text.h"
#include "present/results/voci/andamento.h"
#include "ui/results/grafici_voci.h"

namespace vantora::voci {

// An entry has no children: a valid parent gives 0, which keeps the model a flat list.
int ModelloVoci::rowCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : static_cast<int>(voci_.size());
}

QVariant ModelloVoci::data(const QModelIndex& indice, int ruolo) const {
    if (!indice.isValid() || indice.row() < 0 || indice.row() >= static_cast<int>(voci_.size())) return {};
    const Voce& v = voci_[static_cast<std::size_t>(indice.row())];
    if (ruolo == Qt::DisplayRole || ruolo == Qt::EditRole) return QString::fromStdString(v.testo);
    // UserRole is the role QComboBox::currentData reads by default, so this is the number
    // Combo1_Click receives as the node.
    if (ruolo == Qt::UserRole) return QVariant::fromValue<qint32>(v.dato);
    return {};
}

// QComboBox adds items to a custom model through insertRows and setData. Inserting at rowCount()
// is allowed and appends: with 3 entries, riga 3 and quante 2 announce rows 3 to 4, the last row
// being inclusive. The new entries stay default until setData fills them.
bool ModelloVoci::insertRows(int riga, int quante, const QModelIndex& genitore) {
    if (genitore.isValid() || riga < 0 || riga > rowCount() || quante < 1) return false;
    beginInsertRows(genitore, riga, riga + quante - 1);
    voci_.insert(voci_.begin() + riga, static_cast<std::size_t>(quante), Voce{});
    endInsertRows();
    return true;
}

bool ModelloVoci::removeRows(int riga, int quante, const QModelIndex& genitore) {
    // With 5 entries, riga 3 and quante 2 reach exactly 5 and are accepted; quante 3 would reach 6
    // and is refused before anything changes.
    if (genitore.isValid() || riga < 0 || quante < 1 || riga + quante > rowCount()) return false;
    beginRemoveRows(genitore, riga, riga + quante - 1);
    voci_.erase(voci_.begin() + riga, voci_.begin() + riga + quante);
    endRemoveRows();
    return true;
}

bool ModelloVoci::setData(const QModelIndex& indice, const QVariant& valore, int ruolo) {
    if (!indice.isValid() || indice.row() < 0 || indice.row() >= rowCount()) return false;
    Voce& v = voci_[static_cast<std::size_t>(indice.row())];
    if (ruolo == Qt::DisplayRole || ruolo == Qt::EditRole) {
        v.testo = valore.toString().toStdString();
    } else if (ruolo == Qt::UserRole) {
        // A value that does not convert to a number is stored as 0.
        v.dato = valore.toInt();
    } else {
        return false;
    }
    emit dataChanged(indice, indice, {ruolo});
    return true;
}

Qt::ItemFlags ModelloVoci::flags(const QModelIndex& indice) const {
    return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ModelloVoci::Sostituisci(std::vector<Voce> voci) {
    // One reset replaces a signal per row and invalidates the indexes held by views, so the
    // selection has to be set again afterwards, as Riempi does.
    beginResetModel();
    voci_ = std::move(voci);
    endResetModel();
}

namespace {

// The box of a selector narrower than its chosen item: the caption cut with
// an ellipsis so that its number stays in sight (TestoMostrato), and the
// whole caption as a tooltip, as the cut cells of the item views have.
class CaptionTagliata : public QObject {
public:
    // Parented to the combo, which deletes the filter along with itself.
    explicit CaptionTagliata(QComboBox* combo) : QObject(combo), combo_(combo) { combo_->installEventFilter(this); }

    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (oggetto != combo_ || combo_->isEditable()) return QObject::eventFilter(oggetto, evento);
        if (evento->type() == QEvent::Paint) {
            QStyleOptionComboBox opzione = Opzione();
            const QString intero = opzione.currentText;
            opzione.currentText = TestoMostrato(combo_, opzione);
            // A caption that fits is left to the combo's own painting; the code below runs just
            // for a shortened one.
            if (opzione.currentText == intero) return QObject::eventFilter(oggetto, evento);
            QStylePainter pittore(combo_);
            // Frame and arrow come first, since the label is painted over them. Returning true
            // then keeps the combo's own paint from drawing the full text on top.
            pittore.drawComplexControl(QStyle::CC_ComboBox, opzione);
            pittore.drawControl(QStyle::CE_ComboBoxLabel, opzione);
            return true;
        }
        if (evento->type() == QEvent::ToolTip) {
            const QStyleOptionComboBox opzione = Opzione();
            const auto* aiuto = static_cast<QHelpEvent*>(evento);
            // A tooltip set on the combo itself takes precedence over the full caption.
            if (!combo_->toolTip().isEmpty()) return QObject::eventFilter(oggetto, evento);
            if (TestoMostrato(combo_, opzione) != opzione.currentText)
                QToolTip::showText(aiuto->globalPos(), opzione.currentText, combo_);
            else
                QToolTip::hideText();
            return true;
        }
        return QObject::eventFilter(oggetto, evento);
    }

private:
    // Built by hand because QComboBox::initStyleOption is protected and cannot be called from a
    // filter. State_On makes the box look pressed while its list is open.
    QStyleOptionComboBox Opzione() const {
        QStyleOptionComboBox o;
        o.initFrom(combo_);
        o.editable = false;
        o.frame = combo_->hasFrame();
        o.currentText = combo_->currentText();
        o.currentIcon = combo_->itemIcon(combo_->currentIndex());
        o.iconSize = combo_->iconSize();
        if (combo_->view() != nullptr && combo_->view()->isVisible()) o.state |= QStyle::State_On;
        return o;
    }

    QComboBox* combo_;
};

}  // namespace

QString TestoMostrato(const QComboBox* combo, const QStyleOptionComboBox& opzione) {
    const QRect campo =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &opzione, QStyle::SC_ComboBoxEditField, combo);
    // The label's own margins inside the field.
    const int largo = campo.width() - 4;
    const QFontMetrics metrica = combo->fontMetrics();
    const QString& testo = opzione.currentText;
    // A caption exactly as wide as the space is kept whole: a field of 100 pixels leaves 96, so 96
    // passes and 97 is cut.
    if (metrica.horizontalAdvance(testo) <= largo) return testo;
    // A caption that ends with a number (an element's name) keeps its end;
    // others keep their beginning, where their number is.
    const bool numeroInFondo = !testo.isEmpty() && testo.back().isDigit();
    // "Elemento 112" may thus become "Ele…112", while a caption ending in a letter or a bracket
    // loses its end.
    return metrica.elidedText(testo, numeroInFondo ? Qt::ElideMiddle : Qt::ElideRight, largo);
}

bool CaptionSelettoreTagliata(const QComboBox* combo) {
    QStyleOptionComboBox o;
    o.initFrom(combo);
    o.currentText = combo->currentText();
    return TestoMostrato(combo, o) != o.currentText;
}

ListaCombo::ListaCombo(QComboBox* combo) : combo_(combo), modello_(new ModelloVoci(combo)) {
    // Blocks what the combo emits to others while its model is swapped; the model's own signals
    // still reach the combo.
    const QSignalBlocker blocco(combo_);
    combo_->setModel(modello_);
    // The list then measures one item and applies its size to the others, which keeps long lists
    // quick to open.
    if (auto* vista = qobject_cast<QListView*>(combo_->view())) vista->setUniformItemSizes(true);
    new CaptionTagliata(combo_);
}

void ListaCombo::Riempi(std::vector<Voce> voci) {
    const QSignalBlocker blocco(combo_);
    // The popup fits the longest item (by characters: the texts share one
    // pattern per list, so the longest is the widest).
    std::size_t piu = 0;
    // Strict comparison keeps the first of equals: lengths 5, 9, 9 give index 1. With an empty
    // list the loop does not run and piu is not used.
    for (std::size_t i = 1; i < voci.size(); ++i)
        if (voci[i].testo.size() > voci[piu].testo.size()) piu = i;
    // Measured before the list is moved into the model, because voci cannot be relied on after the
    // move.
    const int larghezza = voci.empty() ? 0
        : QFontMetrics(combo_->view()->font()).horizontalAdvance(QString::fromStdString(voci[piu].testo)) + 40;
    modello_->Sostituisci(std::move(voci));
    // Leaves nothing chosen after a refill; the caller picks an entry with Seleziona.
    combo_->setCurrentIndex(-1);
    combo_->view()->setMinimumWidth(larghezza);
}

void ListaCombo::Seleziona(int indice) {
    const QSignalBlocker blocco(combo_);
    // An index outside the list clears the choice: with 4 entries, 3 selects the last one, while 4
    // or -1 selects none.
    combo_->setCurrentIndex(indice >= 0 && indice < Conta() ? indice : -1);
}

int ListaCombo::Selezionata() const { return combo_->currentIndex(); }

int ListaCombo::Conta() const { return modello_->rowCount(); }

Long ListaCombo::Dato(int indice) const {
    const std::vector<Voce>& v = modello_->Voci();
    // An index outside the list gives 0, which a caller cannot tell from an entry whose number is
    // 0.
    return indice >= 0 && indice < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(indice)].dato : 0;
}

namespace {

// These own the wrappers; ImpostaSelettori receives plain pointers to them, so they have to live
// as long as they are registered.
std::unique_ptr<ListaCombo> listaX, listaY, listaNodi;

}  // namespace

void CollegaVoci(ui::FinestraRisultati* finestra) {
    listaX = std::make_unique<ListaCombo>(finestra->ComboBoxX());
    listaY = std::make_unique<ListaCombo>(finestra->ComboBoxY());
    listaNodi = std::make_unique<ListaCombo>(finestra->Combo1());
    ImpostaSelettori(listaX.get(), listaY.get(), listaNodi.get());
    QObject::connect(finestra->Finestra(), &QObject::destroyed, [] {
        // Unregistered before the resets, otherwise the selectors would briefly point at deleted
        // lists.
        ImpostaSelettori(nullptr, nullptr, nullptr);
        listaX.reset();
        listaY.reset();
        listaNodi.reset();
    });

    // A user's choice runs its handling once.
    QObject::connect(finestra->ComboBoxX(), &QComboBox::activated, [](int) { ComboBoxX_Click(); });
    QObject::connect(finestra->ComboBoxY(), &QComboBox::activated, [](int) { ComboBoxY_Click(); });
    // Combo1's own choice is bound by the soil-column drawing (its click).

    CollegaSelettori();
    // The hooks stay installed after the window has gone, so each one tests this pointer before
    // touching finestra.
    QPointer<QWidget> f = finestra->Finestra();
    AgganciVoci& a = Agganci();
    a.MostraPannello = [f, finestra](const std::string& documento) {
        if (!f) return;
        finestra->RichTextBox1()->ImpostaRTF({});
        finestra->RichTextBox1()->ImpostaRTF(documento);
    };
    // The node list's click once it is filled: the same handling as a
    // user's choice in it.
    a.Combo1Click = [f, finestra](Long) {
        // The argument is ignored: Combo1_Click reads the entry from the box, so the selection has
        // to be made before this hook runs.
        if (f) ui::Combo1_Click(*finestra);
    };
    // The tip label, kpunta, is left as it is.
    a.NascondiEtichette = [f, finestra] {
        if (!f) return;
        finestra->PC1_label_ko()->hide();
        finestra->PC1_label_kv()->hide();
        finestra->PC1_label_TEN()->hide();
    };

    // The graph area's mouse-down (its drag is bound by the read-outs).
    if (auto* grafico = qobject_cast<pianta::RiquadroPianta*>(finestra->PictureGraf())) {
        // This assignment replaces any earlier handler. CollegaRidisegnoGrafico wraps the one it
        // finds here, so it has to run afterwards; in the reverse order its wrapper would be lost
        // and page changes would no longer be remembered.
        grafico->Premuto = [](int pulsante, int maiuscole, Single x, Single y) {
            PictureGraf_MouseDown(pulsante, maiuscole, x, y);
        };
    }
}

}  // namespace vantora::voci
