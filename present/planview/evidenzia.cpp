/*
 * Finds the element under the cursor and marks it on the plan. On a mouse move EvidElementi
 * redraws the old highlight in its normal colour, tests the elements in store order and draws the
 * first one hit. Its index stays in StatoPianta().ElementoEvidenziato, which the click code reads
 * afterwards. The hit tests work in screen pixels, so their reach does not change with the zoom.
 */
#include "present/planview/evidenzia.h"

#include <cmath>

#include "core/model.h"
#include "core/settings.h"
#include "present/window/stato_finestra.h"
#include "present/planview/stato.h"
#include "present/planview/vista.h"

namespace vantora::pianta {

namespace {

// The view only reads the job: it takes it through these, so that a
// write into it does not compile here.
const Modello& lavoro = Mod;
const Impostazioni& impostazioni = Imp;

// Tests a square, not a circle: both distances must be strictly below the tolerance.
bool Vicino(Single px, Single py, Single x, Single y, Single tolleranza) {
    return std::fabs(px - x) < tolleranza && std::fabs(py - y) < tolleranza;
}

// Checks a band around the beam first, then the distance from its line. The result -1 means inside
// the band but off the line.
int ColpitaTrave(const Elemento& el, Single x, Single y) {
    const double xa = XVideo(el.Ingombro[0]), ya = YVideo(el.Ingombro[1]);
    const double xb = XVideo(el.Ingombro[2]), yb = YVideo(el.Ingombro[3]);
    const double sinistra = std::min(xa, xb), destra = std::max(xa, xb);
    // The end with the larger model y is the upper one on the screen, where pixel y is smaller.
    const bool aInAlto = el.Ingombro[1] >= el.Ingombro[3];
    const double alto = aInAlto ? ya : yb, basso = aInAlto ? yb : ya;
    // One of the two ranges is enough. A horizontal beam has no y range left after the 5 pixel
    // margins and is found through x: from 100 to 200 the cursor must lie between 105 and 195.
    const bool banda = (sinistra + 5 < x && x < destra - 5) || (alto + 5 < y && y < basso - 5);
    if (!banda) return 0;
    // A vertical beam is settled here, because the slope below would divide by zero.
    if (destra == sinistra) return std::fabs(x - sinistra) < 5 ? 1 : -1;
    if (basso == alto) return std::fabs(y - alto) < 5 ? 1 : -1;
    const double m = (yb - ya) / (xb - xa);
    // Turns 5 pixels measured across the beam into a vertical distance: at 45 degrees it is about
    // 7.07.
    const double t = 5 / std::cos(std::atan(m));
    const double yl = (x - xa) * m + ya;
    return std::fabs(yl - y) < t ? 1 : -1;
}

// The highlight shape of an element in colour c (rigid links always in
// ColoreTrattiRigidi).
void Forma(const Elemento& el, Long c) {
    Superficie* s = Picture1();
    if (!s) return;
    const std::string g = el.Genere();
    s->ImpostaStileRiempimento(kRiempimentoTrasparente);
    if (g == "TRV") {
        s->ImpostaSpessore(1);
        s->Linea(XVideo(el.X1), YVideo(el.Y1), XVideo(el.Ingombro[0]), YVideo(el.Ingombro[1]), impostazioni.ColoreTrattiRigidi);
        s->Linea(XVideo(el.X2), YVideo(el.Y2), XVideo(el.Ingombro[2]), YVideo(el.Ingombro[3]), impostazioni.ColoreTrattiRigidi);
        s->ImpostaSpessore(2);
        s->Linea(XVideo(el.Ingombro[0]), YVideo(el.Ingombro[1]), XVideo(el.Ingombro[2]), YVideo(el.Ingombro[3]), c);
        s->ImpostaStileRiempimento(kRiempimentoPieno);
    } else if (g == "PLN") {
        s->ImpostaSpessore(1);
        const double cx = XVideo(el.XC), cy = YVideo(el.YC);
        s->Linea(XVideo(el.X1), YVideo(el.Y1), cx, cy, impostazioni.ColoreTrattiRigidi);
        s->ImpostaSpessore(2);
        // The square is 14 pixels wide at every zoom, centred on the same point that
        // ColpitoElemento tests.
        s->Rettangolo(cx - 7, cy - 7, cx + 7, cy + 7, c);
        s->ImpostaStileRiempimento(kRiempimentoPieno);
    } else if (g == "PLP") {
        const double x = XVideo(el.X1), y = YVideo(el.Y1);
        s->Linea(x - 10, y, x, y + 10, c);
        s->Linea(x, y + 10, x + 10, y, c);
        s->Linea(x + 10, y, x, y - 10, c);
        s->Linea(x, y - 10, x - 10, y, c);
    } else if (g == "PAL") {
        s->Cerchio(XVideo(el.X1), YVideo(el.Y1), 8, c);
    } else if (g == "PLT") {
        s->ImpostaSpessore(1);
        for (int k = 0; k < 4; ++k) {
            const PuntoPiano& a = el.Vertici[static_cast<std::size_t>(k)];
            // The modulo closes the outline: the fourth side runs from vertex 3 back to vertex 0.
            const PuntoPiano& b = el.Vertici[static_cast<std::size_t>((k + 1) % 4)];
            s->Linea(XVideo(a.x), YVideo(a.y), XVideo(b.x), YVideo(b.y), c);
        }
    }
}

}  // namespace

// A kind not listed here counts as not excluded, so callers must skip unknown kinds themselves, as
// EvidElementi and SelezioneBox do.
bool GenereEscluso(const Elemento& el) {
    const std::string g = el.Genere();
    if (g == "TRV") return lavoro.EscludiTravi != 0;
    if (g == "PLN") return lavoro.EscludiPlinti != 0;
    if (g == "PLT") return lavoro.EscludiPlatee != 0;
    if (g == "PLP" || g == "PAL") return lavoro.EscludiPali != 0;
    return false;
}

int ColpitoElemento(const Elemento& el, Single x, Single y) {
    const std::string g = el.Genere();
    if (g == "PLN") return Vicino(XVideo(el.XC), YVideo(el.YC), x, y, 5) ? 1 : 0;
    if (g == "PLP" || g == "PAL") return Vicino(XVideo(el.X1), YVideo(el.Y1), x, y, 5) ? 1 : 0;
    // Only the area around the centre reacts, not the whole outline that Forma draws.
    if (g == "PLT") return Vicino(XVideo(el.XC), YVideo(el.YC), x, y, 6) ? 1 : 0;
    if (g == "TRV") return ColpitaTrave(el, x, y);
    return 0;
}

// Redraws the shape in the colour that fits its selection state. The stored index is not cleared
// here; that is left to the caller.
void TogliEvidElemento() {
    const Long i = StatoPianta().ElementoEvidenziato;
    if (!ElementoValido(i)) return;
    const Elemento& el = lavoro.Elementi[i];
    Forma(el, el.Selezionato == 0 ? impostazioni.ColoreElementi : impostazioni.ColoreSelezionati);
}

void EvidElementi(Single x, Single y) {
    StatoFinestraVista& f = StatoPianta();
    ui::StatoFinestraPrincipale& w = ui::StatoFinestra();
    const Integer modo = w.ModoMouse;
    if (modo == kZoomPrimoAngolo || modo == kZoomSecondoAngolo) return;
    const Integer tv = w.TipoVista;
    const bool strumento = modo == kSelezionaElemento || modo == kAcquisisciProprieta || modo == kInformazioni;
    const bool lista = tv == 3 || tv == 5 || tv == 7 || tv == 18 || tv == 23 || tv == 25 || tv == 33;
    if (!strumento && !lista) return;
    if (f.ElementoEvidenziato != 0) TogliEvidElemento();
    // The smaller of the two bounds keeps the index inside the store.
    const Long n = std::min<Long>(lavoro.NumElementi, lavoro.Elementi.limite());
    for (Long i = 1; i <= n; ++i) {
        const Elemento& el = lavoro.Elementi[i];
        const std::string g = el.Genere();
        if (g != "TRV" && g != "PLN" && g != "PLT" && g != "PLP" && g != "PAL") continue;
        if (GenereEscluso(el)) continue;
        const int esito = ColpitoElemento(el, x, y);
        if (esito == 1) {
            Forma(el, el.Selezionato == 0 ? impostazioni.ColoreEvidenziati : impostazioni.ColoreSelezionatiEvidenziati);
            f.ElementoEvidenziato = i;
            // The first hit ends the search, so where elements overlap the lowest index wins.
            return;
        }
        // Without a hit, a single plain miss is enough to clear the index; it survives only if no
        // tested element returned 0.
        if (esito == 0) f.ElementoEvidenziato = 0;
    }
}

}  // namespace vantora::pianta
