// The editors' picture box: a widget drawing into a persistent image of its
// pixel size (the plan view's SuperficieQt), background from palette entry 0
// (the desktop's tooltip colour), a cross pointer, boxes outlined in a colour
// and filled with one of the eight fill styles (0 solid, 1 transparent,
// 2 horizontal, 3 vertical, 4 upward diagonal, 5 downward diagonal, 6 cross,
// 7 diagonal cross; hatches drawn over what lies below, the gaps unpainted),
// and text in an 8-point face with its top at the given y. It accepts the
// soil drags of the soil trees when the window says so.
#pragma once

#include <QMimeData>
#include <functional>
#include <string>

#include "ui/planview/riquadro.h"

namespace vantora::widgets {

// Cell height in pixels of the 8-point text of the picture boxes.
inline constexpr int kAltezzaTesto8 = 13;
// Dark grey of the hatches and of the hatch preview (128, 128, 128).
inline constexpr Long kGrigioRetino = 128 + 256 * 128 + 65536 * 128;

class RiquadroRetino : public pianta::RiquadroPianta {
    Q_OBJECT
public:
    explicit RiquadroRetino(QWidget* genitore = nullptr);

    pianta::SuperficieQt& Disegno() { return Superficie_(); }

    // Clears the picture to palette entry 0 (read again at each clearing).
    void Pulisci();
    // A box from (x1, y1) to (x2, y2), outlined in `bordo`, filled with
    // `stile` in `riempimento` (style 0: solid in `riempimento`).
    void Riquadro(double x1, double y1, double x2, double y2, Long bordo, int stile, Long riempimento);
    // Text with its top-left corner at (x, y).
    void Scrivi(double x, double y, const std::string& testo, Long colore);
    // The hatch preview: cleared, then one box over the full width and height
    // in dark grey with fill style `stile`.
    void AnteprimaRetino(int stile);
    // The picture as drawn (persistent image).
    const QImage& Immagine() { return Superficie_().Immagine(); }

    // Drops: Accetta says whether a drag may land here; Rilascio receives it
    // (x, y in pixels). Unset: no drop.
    std::function<bool(const QMimeData*)> Accetta;
    std::function<void(const QMimeData*, Single, Single)> Rilascio;

protected:
    // A resize to the size the picture already has (the first showing of a
    // picture drawn before it) keeps the drawing.
    void resizeEvent(QResizeEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};

}  // namespace vantora::widgets
