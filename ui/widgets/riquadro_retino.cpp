/*
 * Draws filled rectangles and text on the base class's surface and takes drops its owner agrees
 * to. Each drawing method first switches the surface to persistent mode, so none depends on the
 * mode left by an earlier call. Accetta is asked at every stage of a drag, and Rilascio receives
 * the accepted data.
 */
#include "ui/widgets/riquadro_retino.h"

#include <QDragEnterEvent>
#include <QDropEvent>

#include "core/store.h"

namespace vantora::widgets {

RiquadroRetino::RiquadroRetino(QWidget* genitore) : pianta::RiquadroPianta(genitore) {
    setCursor(Qt::CrossCursor);
    setAcceptDrops(true);
    Superficie_().ImpostaColoreSfondo(ColoreTavolozza(0));
}

void RiquadroRetino::Pulisci() {
    auto& s = Superficie_();
    s.ImpostaColoreSfondo(ColoreTavolozza(0));
    s.ImpostaPersistente(true);
    s.Pulisci();
}

void RiquadroRetino::Riquadro(double x1, double y1, double x2, double y2, Long bordo, int stile, Long riempimento) {
    auto& s = Superficie_();
    s.ImpostaPersistente(true);
    s.ImpostaStileRiempimento(stile);
    s.ImpostaColoreRiempimento(riempimento);
    s.Rettangolo(x1, y1, x2, y2, bordo);
}

void RiquadroRetino::Scrivi(double x, double y, const std::string& testo, Long colore) {
    auto& s = Superficie_();
    s.ImpostaPersistente(true);
    s.Testo(x, y, kAltezzaTesto8, 0, 0, testo, colore);
}

void RiquadroRetino::AnteprimaRetino(int stile) {
    Pulisci();
    auto& s = Superficie_();
    // The last column is one less than the width: 100 wide gives a right edge at 99, so the border
    // stays inside.
    Riquadro(0, 0, s.Larghezza() - 1, s.Altezza() - 1, kGrigioRetino, stile, kGrigioRetino);
}

void RiquadroRetino::resizeEvent(QResizeEvent* e) {
    // An image already of the widget's size is left alone; the base handler runs only when they
    // differ.
    if (Superficie_().Immagine().size() == size()) return;
    pianta::RiquadroPianta::resizeEvent(e);
}

// With no Accetta set, every drag is refused.
void RiquadroRetino::dragEnterEvent(QDragEnterEvent* e) {
    if (Accetta && Accetta(e->mimeData()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void RiquadroRetino::dragMoveEvent(QDragMoveEvent* e) {
    if (Accetta && Accetta(e->mimeData()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void RiquadroRetino::dropEvent(QDropEvent* e) {
    if (!Accetta || !Accetta(e->mimeData()) || !Rilascio) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    // The position is in widget coordinates. The data belongs to the drag, so Rilascio must copy
    // whatever it keeps.
    Rilascio(e->mimeData(), static_cast<Single>(e->position().x()), static_cast<Single>(e->position().y()));
}

}  // namespace vantora::widgets
