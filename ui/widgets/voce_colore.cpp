/*
 * Adds a colour kind to the property editor, keeping the number in the item's datum and deriving
 * text and swatch from it. While a cell is edited, the chosen colour waits in a dynamic property
 * of the editor widget: Crea fills it, the dialog replaces it, and Scrivi turns it back into a
 * number for the item. AggiungiVoceColore registers the kind before adding an item of it.
 */
#include "ui/widgets/voce_colore.h"

#include <QAbstractItemDelegate>
#include <QColorDialog>
#include <QStandardItem>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "ui/widgets/aspetto.h"

namespace vantora::widgets {
namespace {

constexpr const char* kProprietaColore = "coloreScelto";

// The editor: an empty cell that opens a colour dialog (window-modal, not
// the platform's own) on the current colour. Choosing a colour commits it;
// cancelling closes the editor with nothing changed.
class EditoreColore : public EditoreGenere {
public:
    Notifica Tipo() const override { return Notifica::ValueChanged; }
    QWidget* Crea(QWidget* genitore, GrigliaProprieta& griglia, const VoceGriglia& voce) const override {
        auto* cella = new QWidget(genitore);
        // Starts from the item's own colour, so a commit without a choice gives Scrivi the colour
        // it already had.
        cella->setProperty(kProprietaColore, ColoreDaValore(ValoreVoceColore(voce)));
        QAbstractItemDelegate* delegato = griglia.itemDelegate();
        const QColor iniziale = ColoreDaValore(ValoreVoceColore(voce));
        const QString titolo = voce.Titolo();
        // Opens the dialog from the event loop, after Crea has returned the cell. Colour and title
        // are copied because `voce` is only a reference; with `cella` as context, the call is
        // dropped if the cell is destroyed first.
        QTimer::singleShot(0, cella, [cella, delegato, iniziale, titolo] {
            ImpostazioniToolkitNellaCartella();
            auto* d = new QColorDialog(iniziale, cella);
            d->setOption(QColorDialog::DontUseNativeDialog);
            d->setWindowTitle(titolo);
            QObject::connect(d, &QColorDialog::colorSelected, cella, [cella, delegato](const QColor& c) {
                cella->setProperty(kProprietaColore, c);
                emit delegato->commitData(cella);
            });
            // finished comes on accepting and on cancelling alike, so the editor closes either
            // way.
            QObject::connect(d, &QDialog::finished, cella, [cella, delegato](int) {
                emit delegato->closeEditor(cella);
            });
            d->open();
        });
        return cella;
    }
    void Carica(QWidget*, const VoceGriglia&) const override {}
    bool Scrivi(QWidget* editore, VoceGriglia& voce) const override {
        const QColor c = editore->property(kProprietaColore).value<QColor>();
        if (!c.isValid()) return false;
        const Long nuovo = ValoreDaColore(c);
        if (nuovo == ValoreVoceColore(voce)) return false;
        ImpostaValoreVoceColore(voce, nuovo);
        return true;
    }
};

}  // namespace

// For example 33023 = 255 + 256 * 128 gives red 255, green 128, blue 0. The unsigned cast keeps
// the shifts free of the sign.
QColor ColoreDaValore(Long valore) {
    const auto v = static_cast<unsigned long>(valore);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

// Alpha is dropped; white gives the largest result, 16777215.
Long ValoreDaColore(const QColor& colore) {
    const QColor c = colore.toRgb();
    return static_cast<Long>(c.red() + 256 * c.green() + 65536 * c.blue());
}

void RegistraVoceColore() {
    if (GrigliaProprieta::Editore(kVoceColore) == nullptr)
        GrigliaProprieta::RegistraGenere(kVoceColore, std::make_shared<EditoreColore>());
}

VoceGriglia AggiungiVoceColore(GrigliaProprieta& griglia, VoceGriglia categoria, const QString& titolo,
                               Long valore, int id) {
    RegistraVoceColore();
    VoceGriglia v = griglia.AggiungiVoce(categoria, kVoceColore, titolo);
    v.ImpostaId(id);
    ImpostaValoreVoceColore(v, valore);
    return v;
}

// A datum that holds no number reads as 0, which is black.
Long ValoreVoceColore(const VoceGriglia& voce) { return static_cast<Long>(voce.Dato().toLongLong()); }

// Change the value through here, since datum, text and swatch are written together: 33023 shows as
// "255, 128, 0". An empty item is left alone.
void ImpostaValoreVoceColore(VoceGriglia& voce, Long valore) {
    if (!voce) return;
    const QColor c = ColoreDaValore(valore);
    voce.ImpostaDato(QVariant::fromValue(static_cast<qlonglong>(valore)));
    voce.ImpostaTesto(QStringLiteral("%1, %2, %3").arg(c.red()).arg(c.green()).arg(c.blue()));
    voce.Valore()->setData(c, Qt::DecorationRole);
}

}  // namespace vantora::widgets
