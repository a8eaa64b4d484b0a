// The picture box: a drawing surface with a persistent image that survives
// repaints (what the picture export saves) and an overlay for what is drawn
// outside it (hover highlight, rubber band), cleared with the image.
//
// Callers set the drawing state (pen width, line style, fill colour and
// style, the persistent-drawing switch, an optional user scale) and call the
// primitives in the picture's current units; the base class maps them to
// pixels, drops what is not a finite number and clips coordinates that lie
// far outside the picture, then hands pixel coordinates to the protected
// Esegui... hooks that each implementation provides (a QPainter one for the
// program, a recording one for tests).
//
// Adding a primitive: add a public non-virtual call here that maps its
// coordinates with AVideoX/AVideoY and screens them, a pure virtual Esegui...
// hook taking pixels, then implement the hook in SuperficieRegistrata (one
// more Primitiva::Tipo, recording the state it uses) and in SuperficieQt.
#pragma once

#include <string>
#include <vector>

#include "core/types.h"

namespace vantora::pianta {

// A point of the picture, in pixels (or in the user scale when given to a
// primitive).
struct PuntoVideo {
    double x = 0;
    double y = 0;
    bool operator==(const PuntoVideo&) const = default;
};

// Line styles of the picture box: 0 solid, 2 dotted, 3 dash-dot; cosmetic
// pens at the current width.
enum class StileLinea { Continuo, Punteggiato, PuntoTratto };

// Draw modes of the picture box: 13 copies the pen, 7 XORs it with what
// lies beneath (drawing the same thing twice restores the picture). Any
// other value counts as 13.
inline constexpr int kModoCopia = 13;
inline constexpr int kModoXor = 7;

// Fill styles of the picture box: 0 solid, 1 transparent, 2 horizontal
// lines, 3 vertical lines, 4 upward diagonal, 5 downward diagonal, 6 cross,
// 7 diagonal cross. Hatches are drawn over what lies beneath.
inline constexpr int kRiempimentoPieno = 0;
inline constexpr int kRiempimentoTrasparente = 1;

// Colours: 32-bit RGB with red in the low byte (R + 256 G + 65536 B).
inline constexpr Long Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// The drawing state that every primitive reads.
struct StatoDisegno {
    int spessore = 1;  // pen width in pixels
    StileLinea stile = StileLinea::Continuo;
    Long coloreRiempimento = 0;
    int stileRiempimento = kRiempimentoTrasparente;
    bool persistente = false;  // true: into the persistent image
    int modo = kModoCopia;     // draw mode: kModoCopia or kModoXor
    bool operator==(const StatoDisegno&) const = default;
};

// A user scale: the picture's top-left corner is (x0, y0) and its size is
// (larghezza, altezza) in user units (a negative height puts y upwards).
struct ScalaUtente {
    double x0 = 0, y0 = 0;
    double larghezza = 0, altezza = 0;
};

class Superficie {
public:
    virtual ~Superficie() = default;

    // Size of the picture in pixels.
    virtual int Larghezza() const = 0;
    virtual int Altezza() const = 0;

    // --- State ---------------------------------------------------------------
    void ImpostaPersistente(bool si) { stato_.persistente = si; }
    void ImpostaSpessore(int pixel) { stato_.spessore = pixel < 1 ? 1 : pixel; }
    void ImpostaStileLinea(StileLinea s) { stato_.stile = s; }
    void ImpostaColoreRiempimento(Long colore) { stato_.coloreRiempimento = colore; }
    // Styles outside 0..7 count as transparent.
    void ImpostaStileRiempimento(int stile) {
        stato_.stileRiempimento = stile >= 0 && stile <= 7 ? stile : kRiempimentoTrasparente;
    }
    void ImpostaModoDisegno(int modo) { stato_.modo = modo == kModoXor ? kModoXor : kModoCopia; }
    void ImpostaColoreSfondo(Long colore) { sfondo_ = colore; }
    void ImpostaColorePrimoPiano(Long colore) { primoPiano_ = colore; }
    const StatoDisegno& Stato() const { return stato_; }
    Long ColoreSfondo() const { return sfondo_; }
    Long ColorePrimoPiano() const { return primoPiano_; }

    // Units: pixels (the default) or a user scale; ScalaPixel returns to
    // pixels.
    void ImpostaScala(const ScalaUtente& s) { scala_ = s; inPixel_ = s.larghezza == 0 || s.altezza == 0; }
    void ScalaPixel() { inPixel_ = true; }
    double AVideoX(double x) const { return inPixel_ ? x : (x - scala_.x0) * Larghezza() / scala_.larghezza; }
    double AVideoY(double y) const { return inPixel_ ? y : (y - scala_.y0) * Altezza() / scala_.altezza; }

    // --- Primitives ------------------------------------------------------------
    // Clears the persistent image to the background colour and empties the
    // overlay.
    void Pulisci() { EseguiPulisci(); }
    // A line in the colour, with the pen width and line style.
    void Linea(double x1, double y1, double x2, double y2, Long colore);
    // A box: outline in the colour, interior by the fill style; `pieno`
    // fills it solid in the colour instead.
    void Rettangolo(double x1, double y1, double x2, double y2, Long colore, bool pieno = false);
    // A circle of radius r (pixels, or user x units): outline in the colour,
    // interior by the fill style and colour.
    void Cerchio(double cx, double cy, double r, Long colore);
    // A closed polygon under the even-odd rule: interior by the fill style
    // and colour, outline in the colour with the pen width.
    void Poligono(const std::vector<PuntoVideo>& punti, Long colore);
    // Lines joining consecutive points (and the last to the first when
    // `chiusa`), in the colour with the pen width and line style; no fill.
    void Spezzata(const std::vector<PuntoVideo>& punti, Long colore, bool chiusa);
    // A text with its top-left corner at (x, y): cell height and average
    // character width in pixels, escapement in degrees counter-clockwise
    // about the corner, "Arial" (or the sans-serif face standing for it).
    void Testo(double x, double y, int altezza, int larghezza, int angolo, const std::string& testo, Long colore);
    // The advance in pixels of a text printed by Testo at this cell height
    // and average character width (0: the face's own). This base estimates
    // it from the average width of the face; a picture with real fonts
    // measures it.
    virtual double LarghezzaTesto(int altezza, int larghezza, const std::string& testo);
    // The dotted focus rectangle of a rubber band, on the overlay: drawing
    // the same rectangle twice removes it. Pixels always.
    void RettangoloFocus(int sinistra, int alto, int destra, int basso) {
        EseguiRettangoloFocus(sinistra, alto, destra, basso);
    }

    // Coordinates beyond this many pixels outside the picture are clipped
    // (lines, polygons) or skipped (circles, texts) before they reach the
    // implementation.
    static constexpr double kMargine = 100000.0;

protected:
    virtual void EseguiPulisci() = 0;
    virtual void EseguiLinea(PuntoVideo a, PuntoVideo b, Long colore) = 0;
    virtual void EseguiRettangolo(PuntoVideo a, PuntoVideo b, Long colore, bool pieno) = 0;
    virtual void EseguiCerchio(PuntoVideo c, double r, Long colore) = 0;
    virtual void EseguiPoligono(const std::vector<PuntoVideo>& punti, Long colore) = 0;
    virtual void EseguiSpezzata(const std::vector<PuntoVideo>& punti, Long colore, bool chiusa) = 0;
    virtual void EseguiTesto(PuntoVideo angolo, int altezza, int larghezza, int escapement, const std::string& testo,
                             Long colore) = 0;
    virtual void EseguiRettangoloFocus(int sinistra, int alto, int destra, int basso) = 0;

private:
    StatoDisegno stato_;
    Long sfondo_ = 0;
    Long primoPiano_ = 0;
    ScalaUtente scala_;
    bool inPixel_ = true;
    std::vector<PuntoVideo> spezzata_;  // reused buffer of Spezzata
    std::vector<PuntoVideo> poligono_;  // reused buffer of Poligono
};

// The segment a-b clipped to the rectangle [x0, x1] x [y0, y1]; false when
// nothing of it lies inside or a coordinate is not finite.
bool TagliaSegmento(PuntoVideo& a, PuntoVideo& b, double x0, double y0, double x1, double y1);

// The polygon clipped to the same kind of rectangle (Sutherland-Hodgman);
// empty when a coordinate is not finite or nothing lies inside.
std::vector<PuntoVideo> TagliaPoligono(const std::vector<PuntoVideo>& punti, double x0, double y0, double x1, double y1);

}  // namespace vantora::pianta
