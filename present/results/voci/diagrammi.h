// Depth diagrams of the graph area and their cursor read-outs: the pile of
// a pile element in its stratigraphy with the Winkler-constant and stress
// diagrams (pile Winkler view), the soil column under a settlement node with
// its stress profile (single-element settlement view), and the dotted cursor
// line with the read-outs shown while the left button is dragged over them.
//
// Everything draws on the graph area's picture box (grafici::PictureGraf())
// in its pixels, y downwards; nothing is drawn without a picture. The graph
// values the drawings leave (rows of the drawn points, the rows of the last
// cursor lines, the depth scale) live in one state object, Diagrammi(), read
// by the read-outs. The read-out labels are reached through the abstract
// EtichetteGrafico that the window installs; without it the texts are still
// computed and nothing is shown.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/types.h"

namespace vantora {
struct PuntoCedimento;
}

namespace vantora::voci {

// The graph values of the depth diagrams.
struct StatoDiagrammi {
    // Row (pixels from the top) of each drawn point, entry 0 left at 0: the
    // Winkler points of the pile element, or the points of the node's stress
    // profile (entry 1 the foundation base). Only entry 0: no read-out.
    std::vector<Single> QuoteGrafico{0};
    // Settlement view only: the stress at each drawn point, daN/cm2.
    std::vector<Single> ValoriGrafico{0};
    // Row of the cursor line last drawn over QuoteGrafico's diagram, 0 none.
    Long PuntoGraficoCorrente = 0;
    // Rows of the chosen pile's stress-profile points, entry 0 left at 0.
    std::vector<Single> QuoteTensioniGrafico{0};
    // Row of the cursor line last drawn over the stress diagram, 0 none.
    Long PuntoTensioniCorrente = 0;
    // Total thickness of the pile element's stratigraphy, cm.
    Single SpessoreStratigrafiaGrafico = 0;
    // Layer count of the stratigraphy last drawn (the drawing's own copy:
    // the pile runs keep theirs in their working profile).
    Long NumStratiLavoro = 0;
    // cm of soil depth per pixel row of the node's column.
    Single ScalaProfondita = 0;
    // Position in the element's node list of the node drawn (item data of
    // the chosen entry of the node selector), full width.
    Long NodoCorrente = 0;
    // Ground-line row of the node's column.
    Long RigaTerreno = 0;
    // Depths of the levels of the drawn node's profile (entry 1 the base),
    // for the read-out's snapping to a level's row.
    std::vector<Single> QuoteLivelliNodo{0};
    // True while the graph area shows the column of a node whose point
    // failed: the mouse is then ignored in the settlement view.
    bool NodoFallito = false;
};

// The state in use, one per program. Tests reset it with
// Diagrammi() = StatoDiagrammi{}.
StatoDiagrammi& Diagrammi();

// The four read-out labels of the graph area.
enum class Etichetta { Ko, Kv, Kpunta, Ten };

class EtichetteGrafico {
public:
    virtual ~EtichetteGrafico() = default;
    virtual void Mostra(Etichetta e, bool visibile) = 0;
    // The caption; the label sizes itself to it. A carriage return starts a
    // new line.
    virtual void ImpostaTesto(Etichetta e, const std::string& testo) = 0;
    virtual std::string Testo(Etichetta e) const = 0;
    virtual bool Visibile(Etichetta e) const = 0;
    virtual int Larghezza(Etichetta e) const = 0;
    virtual int Altezza(Etichetta e) const = 0;
    virtual int Sinistra(Etichetta e) const = 0;
    virtual int Alto(Etichetta e) const = 0;
    virtual void ImpostaSinistra(Etichetta e, int x) = 0;
    virtual void ImpostaAlto(Etichetta e, int y) = 0;
};

// The labels in use (nullptr: none).
EtichetteGrafico* Etichette();
void ImpostaEtichette(EtichetteGrafico* e);

// What the window's handlers read of the selectors: the item data of the
// chosen entries of ComboBoxX and ComboBoxY, and the settlement point of a
// position of the element's node list (nullptr when there is none). Set
// once by the binding of the selectors.
struct FontiGraficoVoci {
    std::function<Long()> VoceComboX;
    std::function<Long()> VoceComboY;
    std::function<const PuntoCedimento*(Long nodo)> PuntoNodo;
};
FontiGraficoVoci& FontiGrafico();

// Level of PuntoCedimento.Quote and of the columns of its CaricoNetto that
// holds point k of the node's drawn profile, the points counted from 2 at
// the foundation base. The settlement run keeps the net contact pressure at
// level 1 and starts the computed profile at level 2, with a head slice of
// 0.01 cm that puts level 2 at the base depth too: point k is level k, and
// level 1 (the applied pressure, not a profile value) is not drawn.
constexpr Long LivelloDelPunto(Long punto) { return punto; }

// The pile element at `posizione` of the pile element list in its
// stratigraphy: layers, ground line, the column on the cap, the cap and the
// pile with its bulb; QuoteGrafico gets the rows of its Winkler points.
// Clears the picture first.
void DisegnaPaloStratigrafia(Long posizione);
// Over it, the horizontal and vertical Winkler-constant diagrams, the
// vertical-stress diagram below pile `palo` and the tip label.
void DisegnaDiagrammiK(Long posizione, Long palo);

// The soil column under settlement point p with the stress profile of the
// settlement combination at 0-based position voceComboY; `nodo` becomes
// NodoCorrente. A null p clears the picture and draws nothing else.
void DisegnaColonnaNodo(Long nodo, const PuntoCedimento* p, Long voceComboY);

// The mouse moved over the graph area (button mask, row in pixels): the
// cursor line and read-outs of the settlement view (18) and of the pile
// Winkler view (35); nothing in other views or without the left button.
void MuoviCursoreGrafico(int pulsanti, Single y, Integer tipoVista, Long voceComboX, Long voceComboY);

// A cursor line carried over a depth diagram drawn again at another size:
// its row on the new drawing (0: no line) and whether its read-outs were
// shown.
struct CursoreRiportato {
    Long riga = 0;
    bool lettura = false;
};

// After the depth diagram of the view (18 or 35) was drawn again (its
// remembered rows 0, its read-outs hidden with their captions kept): the
// cursor line over QuoteGrafico's diagram at `grafico.riga` and the one over
// the pile's stress diagram at `tensioni.riga`, each read-out shown again
// with the caption it had (the values read at that depth) and placed beside
// its line as a drag to that row places it.
void RiportaCursori(Integer tipoVista, CursoreRiportato grafico, CursoreRiportato tensioni);

// False while the settlement view (display mode 18) shows a failed node's
// column: the graph area's mouse handlers then do nothing. The next drawing
// of the column, or another display mode, takes the mouse again.
bool GraficoInAscolto();

}  // namespace vantora::voci
