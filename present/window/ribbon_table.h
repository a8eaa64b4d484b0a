// Description of a ribbon as plain data: the application button and its
// menu, the quick-access area, one tab with captioned groups of controls.
// The table is built by the window that owns the ribbon, with the captions
// and tooltips already in the chosen language; the ribbon widget draws it
// and fires the ids. No Qt here, so command tables are tested headless.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/types.h"

namespace vantora::ui {

// Kind of a control.
//  - PulsanteGrande: a button with a 32 x 32 icon and its caption under it.
//  - PulsantePiccolo: a button with a 16 x 16 icon and its caption (if any)
//    beside it; small buttons stack three to a column.
//  - TendinaGrande, TendinaPiccola: a drop-down button (large or small) that
//    opens the list of its sub-commands; the button itself fires nothing.
//  - Voce: a sub-command of a drop-down's list or an item of the
//    application menu; choosing it fires its id.
//  - Separatore: a separator line of a list (id 0); it fires nothing.
enum class TipoControllo { PulsanteGrande, PulsantePiccolo, TendinaGrande, TendinaPiccola, Voce, Separatore };

struct ControlloRibbon {
    Long id = 0;
    TipoControllo tipo = TipoControllo::PulsanteGrande;
    // Caption, "&" marks the access key ("&&" a literal ampersand). Empty:
    // the control shows its icon only.
    std::string didascalia;
    // Tooltip; empty for none (the caption, if any, is shown instead).
    std::string suggerimento;
    // Icon key (see IconaRibbon); empty: no icon.
    std::string icona;
    // Sub-commands of a drop-down (kinds Voce and Separatore), in order.
    std::vector<ControlloRibbon> voci;
    // Icon size of the drop-down's list: 16 or 32 pixels.
    int dimensioneIconeVoci = 16;
};

struct GruppoRibbon {
    std::string didascalia;
    std::vector<ControlloRibbon> controlli;  // in order, left to right
};

struct SchedaRibbon {
    std::string didascalia;
    std::vector<GruppoRibbon> gruppi;  // in order, left to right
};

// The application button (top left) and its menu (kind Voce, 32 x 32 icons).
struct PulsanteApplicazione {
    Long id = 0;  // the id its icon belongs to; the button itself fires nothing
    std::string didascalia;
    std::string icona;
    std::vector<ControlloRibbon> menu;
};

struct TabellaRibbon {
    PulsanteApplicazione applicazione;
    std::vector<ControlloRibbon> accessoRapido;  // buttons, kind PulsantePiccolo
    SchedaRibbon scheda;
};

// Shown state of a control. The default of a control nobody rules on:
// enabled, no check mark.
struct StatoControllo {
    bool abilitato = true;
    bool spuntato = false;
    bool operator==(const StatoControllo&) const = default;
};

// The update handler: asked for each control (sub-commands and menu items
// included, separators not) with the state the control shows now; it
// changes what its rules decide and leaves the rest as it is.
using AggiornaControllo = std::function<void(Long id, StatoControllo& stato)>;

// The command handler: receives the id of the chosen control.
using EseguiComando = std::function<void(Long id)>;

// Every control of the table that carries a command (buttons, sub-commands,
// menu and quick-access items, drop-down buttons; no separators), in the
// order of the table: menu, quick access, then the tab's groups with each
// drop-down followed by its list.
inline std::vector<const ControlloRibbon*> ControlliDellaTabella(const TabellaRibbon& tabella) {
    std::vector<const ControlloRibbon*> elenco;
    const auto aggiungi = [&elenco](const ControlloRibbon& c, const auto& self) -> void {
        if (c.tipo != TipoControllo::Separatore) elenco.push_back(&c);
        for (const ControlloRibbon& v : c.voci) self(v, self);
    };
    for (const ControlloRibbon& c : tabella.applicazione.menu) aggiungi(c, aggiungi);
    for (const ControlloRibbon& c : tabella.accessoRapido) aggiungi(c, aggiungi);
    for (const GruppoRibbon& g : tabella.scheda.gruppi)
        for (const ControlloRibbon& c : g.controlli) aggiungi(c, aggiungi);
    return elenco;
}

}  // namespace vantora::ui
