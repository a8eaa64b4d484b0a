/*
 * Joins the graph area's widgets to the drawing code in voci. A Qt adapter lends that code the
 * four read-out labels, while mouse moves and node choices become calls made with the selector
 * values of that moment. Drawings pass through DisegnaRicordando, which runs them at once and
 * keeps a second routine for making them again after a resize.
 */
#include "ui/results/grafici_voci.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>

#include <array>

#include "present/window/stato_finestra.h"
#include "ui/results/finestra_risultati.h"
#include "ui/results/ridisegno_grafico.h"
#include "ui/planview/riquadro.h"
#include "ui/widgets/rich_text.h"
#include "present/results/voci/diagrammi.h"
#include "present/results/voci/winkler_pali.h"

namespace vantora::ui {

namespace {

// The read-out labels of the window: QLabels inside the graph area, each
// sized to its caption.
class EtichetteQt : public voci::EtichetteGrafico {
public:
    // The order has to match the numeric values of voci::Etichetta, because L() uses the enum
    // value as the array index.
    explicit EtichetteQt(FinestraRisultati& f)
        : etichette_{f.PC1_label_ko(), f.PC1_label_kv(), f.PC1_label_kpunta(), f.PC1_label_TEN()} {}

    void Mostra(voci::Etichetta e, bool si) override {
        if (QLabel* l = L(e)) l->setVisible(si);
    }
    void ImpostaTesto(voci::Etichetta e, const std::string& testo) override {
        QLabel* l = L(e);
        if (l == nullptr) return;
        // QLabel breaks lines on "\n" only.
        QString t = QString::fromStdString(testo);
        // The pair is replaced first: starting with the lone \r would turn "a\r\nb" into "a\n\nb",
        // adding an empty line.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        l->setText(t);
        // Resized at once, so Larghezza and Altezza already give the new caption's size to code
        // that places the label next.
        l->adjustSize();
    }
    std::string Testo(voci::Etichetta e) const override {
        const QLabel* l = L(e);
        if (l == nullptr) return {};
        QString t = l->text();
        t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        return t.toStdString();
    }
    bool Visibile(voci::Etichetta e) const override {
        const QLabel* l = L(e);
        // isHidden reads the label's own flag; isVisible would also be false while the window
        // around it is not shown.
        return l != nullptr && !l->isHidden();
    }
    int Larghezza(voci::Etichetta e) const override { return L(e) != nullptr ? L(e)->width() : 0; }
    int Altezza(voci::Etichetta e) const override { return L(e) != nullptr ? L(e)->height() : 0; }
    int Sinistra(voci::Etichetta e) const override { return L(e) != nullptr ? L(e)->x() : 0; }
    int Alto(voci::Etichetta e) const override { return L(e) != nullptr ? L(e)->y() : 0; }
    void ImpostaSinistra(voci::Etichetta e, int x) override {
        if (QLabel* l = L(e)) l->move(x, l->y());
    }
    void ImpostaAlto(voci::Etichetta e, int y) override {
        if (QLabel* l = L(e)) l->move(l->x(), y);
    }

private:
    QLabel* L(voci::Etichetta e) const { return etichette_[static_cast<std::size_t>(e)].data(); }
    std::array<QPointer<QLabel>, 4> etichette_;
};

Long Voce(const std::function<Long()>& f) { return f ? f() : 0; }

}  // namespace

void CollegaGraficiVoci(FinestraRisultati* finestra) {
    if (finestra == nullptr) return;
    auto* etichette = new EtichetteQt(*finestra);
    voci::ImpostaEtichette(etichette);
    QWidget* w = finestra->Finestra();
    QObject::connect(w, &QObject::destroyed, [etichette] {
        // Unregistered before the delete, and just when this adapter is still the current one, so
        // a set registered later stays.
        if (voci::Etichette() == etichette) voci::ImpostaEtichette(nullptr);
        delete etichette;
    });
    QPointer<QWidget> f = w;
    QObject::connect(finestra->Combo1(), &QComboBox::activated, w, [f, finestra](int) {
        if (f) Combo1_Click(*finestra);
    });
    if (auto* grafico = qobject_cast<pianta::RiquadroPianta*>(finestra->PictureGraf())) {
        grafico->Mosso = [](int pulsanti, int, Single, Single y) {
            if (!voci::GraficoInAscolto()) return;
            // The selector values are fetched at each move, so the read-outs follow the current
            // choice; a source that is not set counts as 0.
            const voci::FontiGraficoVoci& fonti = voci::FontiGrafico();
            voci::MuoviCursoreGrafico(pulsanti, y, StatoFinestra().TipoVista, Voce(fonti.VoceComboX),
                                      Voce(fonti.VoceComboY));
        };
    }
}

void Combo1_Click(FinestraRisultati& finestra) {
    const QComboBox* c = finestra.Combo1();
    if (c == nullptr || c->currentIndex() < 0) return;
    const Long nodo = c->currentData().toInt();
    const Long voceY = Voce(voci::FontiGrafico().VoceComboY);
    // The first lambda runs inside this call and can capture by reference; the second is stored
    // and runs after the function has returned, so it copies its values.
    DisegnaRicordando([&] { ColonnaNodo(nodo, voceY); }, [nodo, voceY] { ColonnaNodo(nodo, voceY); }, true);
}

void ScriviWinklerPaliFinestra(FinestraRisultati& finestra, Long posizione, Long palo) {
    std::string documento;
    // documento is filled before DisegnaRicordando returns; the stored routine makes the diagrams
    // without the text.
    DisegnaRicordando([&] { documento = voci::ScriviWinklerPali(posizione, palo); },
                      [posizione, palo] { DiagrammiPalo(posizione, palo); }, true);
    finestra.RichTextBox1()->ImpostaRTF({});
    finestra.RichTextBox1()->ImpostaRTF(documento);
}

}  // namespace vantora::ui
