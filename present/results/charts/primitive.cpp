#include "present/results/charts/primitive.h"

#include <cmath>

#include "core/numeric.h"
#include "present/planview/etichette.h"
#include "present/results/charts/stato_grafico.h"

namespace vantora::grafici {

namespace {

int AltezzaPicture() {
    const pianta::Superficie* s = PictureGraf();
    return s ? s->Altezza() : 0;
}

int LarghezzaPicture() {
    const pianta::Superficie* s = PictureGraf();
    return s ? s->Larghezza() : 0;
}

// Two strokes from the tip, the lower one first, grey, pen width 4.
void Freccia(double xPunta, double xCoda) {
    pianta::Superficie* s = PictureGraf();
    if (!s) return;
    const double meta = s->Altezza() / 2.0;
    s->ImpostaSpessore(4);
    s->Linea(xPunta, meta, xCoda, meta + 12, QBColor(8));
    s->Linea(xPunta, meta, xCoda, meta - 12, QBColor(8));
    s->ImpostaSpessore(1);
}

}  // namespace

void FattoriScalaGrafico(Single xmin, Single xmax, Single ymin, Single ymax) {
    StatoScalaGrafico& g = ScalaGrafico();
    const Single dx = xmax - xmin, dy = ymax - ymin;
    g.ScalaXGrafico = dx == 0 ? 1.0f : static_cast<Single>(LarghezzaPicture() - 65) / dx;
    g.ScalaYGrafico = dy == 0 ? 1.0f : static_cast<Single>(AltezzaPicture() - 65) / dy;
}

Single XGrafico(Single x) { return ScalaGrafico().ScalaXGrafico * x + 45.0f; }

Single YGrafico(Single y) { return static_cast<Single>(AltezzaPicture() - 45) - ScalaGrafico().ScalaYGrafico * y; }

Single GradiInRadianti(Single gradi) { return static_cast<Single>(static_cast<double>(gradi) / 180.0 * 3.14159265359); }

void LineaGrafico(Single x1, Single y1, Single x2, Single y2, Integer colore, Integer stile) {
    pianta::Superficie* s = PictureGraf();
    if (!s) return;
    const bool punteggiata = stile == 1 || stile == 3;
    if (punteggiata) s->ImpostaStileLinea(pianta::StileLinea::Punteggiato);
    s->Linea(XGrafico(x1), YGrafico(y1), XGrafico(x2), YGrafico(y2), QBColor(colore));
    if (punteggiata) s->ImpostaStileLinea(pianta::StileLinea::Continuo);
}

std::optional<PostoTesto> PostoTestoGrafico(Single x, Single y, const std::string& testo, Single angolo,
                                            Integer dimensione, Integer allineamento) {
    if (!PictureGraf()) return std::nullopt;
    Single a = GradiInRadianti(angolo);
    // The offsets of a text reading downwards are those of one reading
    // upwards; the text keeps its own angle.
    if (a < -1.04f) a = static_cast<Single>(a + 3.14159265);
    const Single seno = std::sin(a), coseno = std::cos(a);
    const double h = dimensione == 1 ? 2.5 : dimensione == 2 ? 10.0 : dimensione == 3 ? 14.0 : 0.0;
    const auto X = ArrotondaIntero(XGrafico(x)), Y = ArrotondaIntero(YGrafico(y));
    const auto H = ArrotondaIntero(h), Wc = ArrotondaIntero(h * 0.4), A = ArrotondaIntero(angolo);
    if (!X || !Y || !H || !Wc || !A) return std::nullopt;
    const int n = pianta::NumeroCaratteri(testo);
    const double m = allineamento == 1   ? n * static_cast<double>(*Wc) * 0.5
                     : allineamento == 2 ? (n + 0.5) * static_cast<double>(*Wc)
                                         : 0.0;
    const auto dx = ArrotondaIntero(-m * coseno), dy = ArrotondaIntero(-m * seno);
    if (!dx || !dy) return std::nullopt;
    const auto Xt = ArrotondaIntero(static_cast<double>(*X) + *dx - static_cast<double>(*H) * seno);
    const auto Yt = ArrotondaIntero(static_cast<double>(*Y) + *dy - static_cast<double>(*H) * coseno);
    if (!Xt || !Yt) return std::nullopt;
    return PostoTesto{*Xt, *Yt, *H, *Wc, *A};
}

void TestoGrafico(Single x, Single y, const std::string& testo, Integer colore, Single angolo, Integer dimensione,
                  Integer allineamento) {
    pianta::Superficie* s = PictureGraf();
    if (!s) return;
    s->ImpostaColorePrimoPiano(QBColor(colore));
    const auto p = PostoTestoGrafico(x, y, testo, angolo, dimensione, allineamento);
    if (!p) return;
    ScriviTestoFont(p->x, p->y, p->altezza, p->larghezza, p->angolo, testo);
}

void ScriviTestoFont(Long x, Long y, Long altezza, Long larghezza, Long angolo, const std::string& testo) {
    pianta::Superficie* s = PictureGraf();
    if (!s) return;
    s->Testo(x, y, altezza, larghezza, angolo, testo, s->ColorePrimoPiano());
}

void FrecciaAvanti() {
    const double w = LarghezzaPicture();
    Freccia(w - 8, w - 15);
}

void FrecciaIndietro() { Freccia(8, 15); }

void FrecciaIndietroDestra() {
    const double w = LarghezzaPicture();
    Freccia(w - 15, w - 8);
}

}  // namespace vantora::grafici
