/*
 * Turns the mouse events of the plan picture into zoom, pan, box selection and clicks on elements.
 * ModoMouse is the state machine: a press moves it from a waiting mode to its second stage, and
 * the move and release handlers act on the mode they find. The corners in Mouse().Banda are pixels
 * and become model coordinates only when a zoom, a box or a pan step is applied. Tools that
 * interrupt another mode save it in ModoMousePrecedente and restore it when they finish.
 */
#include "present/planview/mouse.h"

#include <cmath>
#include <utility>

#include "core/model.h"
#include "present/planview/evidenzia.h"
#include "present/planview/pianta.h"
#include "present/window/altre_finestre.h"
#include "present/window/stato_finestra.h"
#include "present/planview/stato.h"
#include "present/planview/vista.h"

namespace vantora::pianta {

namespace {

// Drawing the same rectangle a second time erases it, so RettangoloBanda must not change between
// the two calls.
void DisegnaBanda() {
    const Rettangolo_& r = Mouse().RettangoloBanda;
    if (Superficie* s = Picture1()) s->RettangoloFocus(r.sinistra, r.alto, r.destra, r.basso);
}

void PuntatoreA(int codice) {
    if (AzioniPianta().CambiaPuntatore) AzioniPianta().CambiaPuntatore(codice);
}

// First corner of a zoom window or a box.
void PrimoAngolo() {
    StatoMouse& m = Mouse();
    if (Superficie* s = Picture1()) s->ImpostaColorePrimoPiano(Rgb(255, 255, 255));
    m.Banda.X1 = Arrotonda(m.PuntoPremutoX);
    m.Banda.Y1 = Arrotonda(m.PuntoPremutoY);
    if (m.Banda.X2 != 0 || m.Banda.Y2 != 0) DisegnaBanda();
}

// Erases the band on screen and takes the press as the second corner.
void SecondoAngolo() {
    StatoMouse& m = Mouse();
    if (m.Banda.X2 != 0 || m.Banda.Y2 != 0) DisegnaBanda();
    // The rectangle is emptied once erased, so later calls of DisegnaBanda cannot bring the old
    // band back.
    m.RettangoloBanda = {};
    DisegnaBanda();
    m.Banda.X2 = Arrotonda(m.PuntoPremutoX);
    m.Banda.Y2 = Arrotonda(m.PuntoPremutoY);
}

bool Finita(const Finestra& f) {
    return std::isfinite(f.XMin) && std::isfinite(f.XMax) && std::isfinite(f.YMin) && std::isfinite(f.YMax);
}

// Acts on the element that the last hover left in ElementoEvidenziato; it makes no hit test of its
// own. The selection tool ends here with a redraw, while the other modes go on to look the element
// up in the result list of the current view.
void ClickSuElemento() {
    StatoFinestraVista& f = StatoPianta();
    ui::StatoFinestraPrincipale& w = ui::StatoFinestra();
    const Integer modo = w.ModoMouse;
    const Long ev = f.ElementoEvidenziato;
    const bool attivo = Mod.ElementoCorrente != 0 && ev != 0 && ElementoValido(ev);
    AzioniVista& a = AzioniPianta();
    ui::AltreFinestre& pannelli = ui::Altre();
    if (modo == kSelezionaElemento) {
        if (!attivo) return;
        Long& sel = Mod.Elementi[ev].Selezionato;
        // Only 0 and 1 are switched; another value stays as it is.
        if (sel == 0)
            sel = 1;
        else if (sel == 1)
            sel = 0;
        DisegnaPianta();
        return;
    }
    if (attivo && modo == kAcquisisciProprieta) {
        // Set before the callbacks run, so that any of them reading the current element finds the
        // new one.
        Mod.ElementoCorrente = ev;
        if (pannelli.LeggiProp) pannelli.LeggiProp();
        if (pannelli.DatiInfo) pannelli.DatiInfo();
        if (pannelli.PannelloPropriet) pannelli.PannelloPropriet();
        if (pannelli.GraficoStratigrafia) pannelli.GraficoStratigrafia(Mod.Elementi[ev].Tipo.str());
    } else if (attivo && modo == kInformazioni) {
        // Shown, not taken: the element the panel edits, its edit copy and
        // the reference stay as they are.
        w.ElementoInformazioni = ev;
        if (pannelli.StampaINFO) pannelli.StampaINFO();
        if (pannelli.StampaSolle) pannelli.StampaSolle();
        if (pannelli.GraficoInformazioni) pannelli.GraficoInformazioni();
    }
    const Integer tv = w.TipoVista;
    if (!attivo) return;
    int p = 0;
    if (tv == 3 || tv == 5 || tv == 7) {
        // The lists are read from position 1, and the size check stops the loop if the stored
        // count exceeds the vector.
        for (Long k = 1; k <= Mod.NumeroMacroElementi && static_cast<std::size_t>(k) < Mod.ElencoMacroElementi.size(); ++k) {
            const Long e = Mod.ElencoMacroElementi[static_cast<std::size_t>(k)];
            if (!ElementoValido(e)) continue;
            const std::string g = Mod.Elementi[e].Genere();
            // TRV and PLN entries must be the clicked element itself. A PLT entry matches through
            // NumMacroPlatea, so clicks on different elements of one group lead to the same entry.
            if (((g == "TRV" || g == "PLN") && e == ev) ||
                (g == "PLT" && Mod.Elementi[e].NumMacroPlatea == Mod.Elementi[ev].NumMacroPlatea)) {
                p = static_cast<int>(k);
                break;
            }
        }
    } else if (tv == 18) {
        for (Long k = 1; k <= Mod.NumeroElementiSup && static_cast<std::size_t>(k) < Mod.ElencoElementiSup.size(); ++k) {
            const Long e = Mod.ElencoElementiSup[static_cast<std::size_t>(k)];
            if (!ElementoValido(e)) continue;
            const std::string g = Mod.Elementi[e].Genere();
            if ((g == "PLN" || g == "TRV" || g == "PLT") && e == ev) {
                p = static_cast<int>(k);
                break;
            }
        }
    } else if (tv == 23 || tv == 25 || tv == 33) {
        for (Long k = 1; k <= Mod.NumeroElementiPali && static_cast<std::size_t>(k) < Mod.ElencoElementiPali.size(); ++k) {
            if (Mod.ElencoElementiPali[static_cast<std::size_t>(k)] == ev) {
                p = static_cast<int>(k);
                break;
            }
        }
    }
    // Positions count from 1 here and from 0 in the callback: the third entry is passed as 2. With
    // p still 0 nothing was found and the callback is not called.
    if (p > 0 && a.SelezionaVoceRisultati) a.SelezionaVoceRisultati(p - 1);
}

}  // namespace

StatoMouse& Mouse() {
    static StatoMouse m;
    return m;
}

// Forgets the index without redrawing, unlike TogliEvidElemento.
void AzzeraEvidenziato() { StatoPianta().ElementoEvidenziato = 0; }

void AttivaZoomFinestra() {
    StatoFinestraVista& f = StatoPianta();
    ui::StatoFinestraPrincipale& w = ui::StatoFinestra();
    // Kept so that MouseDownVista can return to this mode once the zoom window is accepted.
    f.ModoMousePrecedente = w.ModoMouse;
    w.ModoMouse = kZoomPrimoAngolo;
    Mouse().Banda = {-1, 0, 0, 0};
    Mouse().RettangoloBanda = {};
}

void AttivaPan() {
    StatoFinestraVista& f = StatoPianta();
    ui::StatoFinestraPrincipale& w = ui::StatoFinestra();
    f.ModoMousePrecedente = w.ModoMouse;
    w.ModoMouse = kPanAttesa;
}

// Widens the shorter side of the band around its centre until it has the proportions of the view,
// so nothing the user framed is cut off. In a view of 800 by 400, a band with x from 100 to 200
// and height 100 needs width 200 and becomes 50 to 250. A band of zero height or a view without
// size is left alone.
void AdattaRettangoloZoom() {
    Banda_& b = Mouse().Banda;
    const int w = LarghezzaVista(), h = AltezzaVista();
    if (w <= 0 || h <= 0) return;
    const Single bw = static_cast<Single>(std::abs(b.X2 - b.X1)), bh = static_cast<Single>(std::abs(b.Y2 - b.Y1));
    if (bh == 0) return;
    const Single e = bw / bh;
    const Single r = static_cast<Single>(w) / static_cast<Single>(h);
    if (e > r) {
        const double t = static_cast<double>(bw) / r;
        const double l = (t + b.Y1 + b.Y2) / 2;
        b.Y2 = Arrotonda(l);
        b.Y1 = Arrotonda(l - t);
    } else if (e < r) {
        const double t = static_cast<double>(r) * bh;
        const double l = (b.X1 + b.X2 - t) / 2;
        b.X1 = Arrotonda(l);
        b.X2 = Arrotonda(t + l);
    }
}

// Inverts the selection of the elements whose reference point lies strictly inside the box; their
// extent does not count. The reference is the middle of the Ingombro ends for a beam, the centre
// for PLN and PLT, and the first point for piles.
void SelezioneBox() {
    const Banda_& b = Mouse().Banda;
    const Single s = Vista().ScalaFinestra;
    double xmin = XModello(static_cast<Single>(b.X2), s), ymin = YModello(static_cast<Single>(b.Y1), s);
    double xmax = XModello(static_cast<Single>(b.X1), s), ymax = YModello(static_cast<Single>(b.Y2), s);
    // The box may have been drawn in any direction, so the limits are sorted after conversion.
    if (xmin > xmax) std::swap(xmin, xmax);
    if (ymin > ymax) std::swap(ymin, ymax);
    const Long n = std::min<Long>(Mod.NumElementi, Mod.Elementi.limite());
    for (Long i = 1; i <= n; ++i) {
        Elemento& el = Mod.Elementi[i];
        if (GenereEscluso(el)) continue;
        const std::string g = el.Genere();
        double x = 0, y = 0;
        if (g == "TRV") {
            x = (el.Ingombro[0] + el.Ingombro[2]) / 2;
            y = (el.Ingombro[1] + el.Ingombro[3]) / 2;
        } else if (g == "PLN" || g == "PLT") {
            x = el.XC;
            y = el.YC;
        } else if (g == "PLP" || g == "PAL") {
            x = el.X1;
            y = el.Y1;
        } else {
            continue;
        }
        if (xmin < x && x < xmax && ymin < y && y < ymax) el.Selezionato = el.Selezionato == 0 ? 1 : 0;
    }
}

void MouseDownVista(int pulsante, Single, Single) {
    StatoFinestraVista& f = StatoPianta();
    ui::StatoFinestraPrincipale& w = ui::StatoFinestra();
    StatoMouse& m = Mouse();
    // The middle button pans from any mode: the mode is saved and replaced before the switch, so
    // this same press already starts the drag.
    if (pulsante == kCentrale) {
        f.ModoMousePrecedente = w.ModoMouse;
        w.ModoMouse = kPanAttesa;
    }
    switch (w.ModoMouse) {
        case kZoomPrimoAngolo:
            PrimoAngolo();
            w.ModoMouse = kZoomSecondoAngolo;
            break;
        case kZoomSecondoAngolo: {
            if (pulsante != kSinistro) break;
            // The swaps below may exchange the corners, so the original first corner is kept for a
            // rejected band.
            const Banda_ prima = m.Banda;
            SecondoAngolo();
            Banda_& b = m.Banda;
            if (b.X1 > b.X2) std::swap(b.X1, b.X2);
            if (b.Y1 > b.Y2) std::swap(b.Y1, b.Y2);
            // A band of 10 pixels or less on either side is refused. The first corner is put back
            // and the mode stays, so the next left press is another try at the second corner.
            if (b.Y2 - b.Y1 <= 10 || b.X2 - b.X1 <= 10) {
                b.X1 = prima.X1;
                b.Y1 = prima.Y1;
                break;
            }
            w.ModoMouse = f.ModoMousePrecedente;
            AdattaRettangoloZoom();
            StatoVista& v = Vista();
            const Single s = v.ScalaFinestra;
            Finestra nuova;
            nuova.XMax = XModello(static_cast<Single>(b.X2), s);
            // Pixel y grows downwards, so the upper edge Y1 gives the largest model y.
            nuova.YMax = YModello(static_cast<Single>(b.Y1), s);
            nuova.XMin = XModello(static_cast<Single>(b.X1), s);
            nuova.YMin = YModello(static_cast<Single>(b.Y2), s);
            v.FinestraPrecedente = v.FinestraVista;
            // A window that is not finite is discarded; the old view and scale stay in use and are
            // redrawn.
            if (Finita(nuova)) {
                v.FinestraVista = nuova;
                v.ScalaFinestra = ScalaVista(nuova);
            }
            DisegnaPianta();
            DisegnaBanda();
            break;
        }
        case kPanAttesa:
            PuntatoreA(kPuntatorePan);
            m.Banda.X1 = Arrotonda(m.PuntoPremutoX);
            m.Banda.Y1 = Arrotonda(m.PuntoPremutoY);
            w.ModoMouse = kPanTrascina;
            break;
        case kBoxPrimoAngolo:
            PrimoAngolo();
            w.ModoMouse = kBoxSecondoAngolo;
            break;
        case kBoxSecondoAngolo: {
            if (pulsante != kSinistro) break;
            SecondoAngolo();
            const Banda_& b = m.Banda;
            // Too small a box selects nothing and still waits for its second corner.
            if (std::abs(b.Y2 - b.Y1) <= 10 || std::abs(b.X2 - b.X1) <= 10) break;
            SelezioneBox();
            DisegnaPianta();
            // Goes back to the first corner, so several boxes can be drawn one after the other.
            w.ModoMouse = kBoxPrimoAngolo;
            break;
        }
        default:
            break;
    }
}

void MouseMoveVista(int pulsante, Single x, Single y) {
    ui::StatoFinestraPrincipale& w = ui::StatoFinestra();
    StatoMouse& m = Mouse();
    Banda_& b = m.Banda;
    if (w.ModoMouse == kZoomSecondoAngolo || w.ModoMouse == kBoxSecondoAngolo) {
        // A negative X1 means there is no usable first corner, so no band is drawn.
        if (b.X1 < 0) return;
        if (b.X2 != 0 || b.Y2 != 0) DisegnaBanda();
        b.X2 = Arrotonda(x);
        b.Y2 = Arrotonda(y);
        // Only this copy is sorted. Banda keeps the corners as taken, because the first one must
        // stay fixed while the cursor moves around it.
        Rettangolo_ r{b.X1, b.Y1, b.X2, b.Y2};
        if (r.alto > r.basso) std::swap(r.alto, r.basso);
        if (r.sinistra > r.destra) std::swap(r.sinistra, r.destra);
        m.RettangoloBanda = r;
        DisegnaBanda();
    } else if (w.ModoMouse == kPanTrascina && (pulsante == kSinistro || pulsante == kCentrale)) {
        b.X2 = Arrotonda(x);
        b.Y2 = Arrotonda(y);
        StatoVista& v = Vista();
        // Pixels divided by the scale give model units. At scale 0.5 a drag of 20 pixels to the
        // right moves the window by -40, so the drawing follows the cursor.
        const double dx = static_cast<double>(b.X1 - b.X2) / v.ScalaFinestra;
        const double dy = static_cast<double>(b.Y2 - b.Y1) / v.ScalaFinestra;
        Finestra nuova = v.FinestraVista;
        nuova.XMin = nuova.XMin + dx;
        nuova.XMax = nuova.XMax + dx;
        nuova.YMin = nuova.YMin + dy;
        nuova.YMax = nuova.YMax + dy;
        if (Finita(nuova)) v.FinestraVista = nuova;
        // The cursor becomes the new start point, so the next move adds only its own step.
        b.X1 = Arrotonda(x);
        b.Y1 = Arrotonda(y);
        DisegnaPianta();
    }
}

// A release matters only during a drag. It restores the mode that AttivaPan or the middle button
// saved.
void FinePan(int, Single, Single) {
    StatoFinestraVista& f = StatoPianta();
    ui::StatoFinestraPrincipale& w = ui::StatoFinestra();
    if (w.ModoMouse != kPanTrascina) return;
    w.ModoMouse = f.ModoMousePrecedente;
    PuntatoreA(kPuntatoreCroce);
    DisegnaPianta();
}

void Picture1MouseDown(int pulsante, int, Single x, Single y) {
    // Stored first, because the corner and pan steps in MouseDownVista read the press from here.
    // ClickSuElemento comes last and sees the mode that the press has left.
    Mouse().PuntoPremutoX = x;
    Mouse().PuntoPremutoY = y;
    MouseDownVista(pulsante, x, y);
    ClickSuElemento();
}

void Picture1MouseMove(int pulsante, int, Single x, Single y) {
    // A pan step shifts the window first, so the highlight is then tested against the view now on
    // screen.
    MouseMoveVista(pulsante, x, y);
    EvidElementi(x, y);
}

void Picture1MouseUp(int pulsante, int, Single x, Single y) { FinePan(pulsante, x, y); }

void MouseWheel(int, const std::string& direzione, int, int) {
    StatoVista& v = Vista();
    v.FinestraPrecedente = v.FinestraVista;
    Finestra f = v.FinestraVista;
    // Each edge moves by 5 percent, which keeps the centre: a width of 1000 becomes 1100 on "Giù"
    // and 900 on "Su".
    const double ex = (f.XMax - f.XMin) * 0.05;
    const double ey = (f.YMax - f.YMin) * 0.05;
    if (direzione == "Giù") {
        f.XMin -= ex;
        f.XMax += ex;
        f.YMin -= ey;
        f.YMax += ey;
    } else if (direzione == "Su") {
        // Stops zooming in once the window is 5 model units wide or less; the negated test also
        // refuses a NaN width.
        if (!(f.XMax - f.XMin > 5.0)) return;
        f.XMin += ex;
        f.XMax -= ex;
        f.YMin += ey;
        f.YMax -= ey;
    } else {
        return;
    }
    if (!Finita(f)) return;
    v.FinestraVista = f;
    // The size of the window has changed, so the scale must be recomputed before drawing; a pan
    // keeps the size and does not need this.
    v.ScalaFinestra = ScalaVista(f);
    DisegnaPianta();
}

}  // namespace vantora::pianta
