#include "present/window/comandi.h"

#include <algorithm>
#include <array>

#include "core/model.h"

namespace vantora::ui {
namespace {

struct Testo {
    Long id;
    const char* italiano;
    const char* inglese;
};

// Sorted by id.
constexpr std::array kTesti = {
    Testo{10, "Risultati portanza fondazioni superficiali", "Results shallow foundations bearing capacity"},
    Testo{11, "Risultati cedimenti fondazioni superficiali", "Results shallow foundations settlement"},
    Testo{12, "Costanti di Winkler fondazioni profonde", "Results deep foundations Winkler constant"},
    Testo{13, "Risultati portanza fondazioni profonde", "Results deep foundations capacity"},
    Testo{14, "Risultati cedimenti fondazioni profonde", "Results deep foundations settlement"},
    Testo{98, "&Manuale", "&Manual"},
    Testo{100, "&Apri", "&Open"},
    Testo{101, "&Salva", "&Save"},
    Testo{102, "Salva con &Nome", "Save &As"},
    Testo{103, "&Esci", "&Exit"},
    Testo{104, "Pref. generali", "General settings"},
    Testo{105, "Impostazioni", "Setting"},
    Testo{106, "Fondazioni superficiali", "Shallow foundations"},
    Testo{107, "Fondazioni profonde", "Deep foundations"},
    Testo{108, "Selezione combinazioni", "Load combinations setting"},
    Testo{130, "Assegna riferimento (escluso gruppo pali)", "Assign reference (Excluding pile group)"},
    Testo{131, "Profondità fondazione", "Foundation depth"},
    Testo{132, "Stratigrafia", "Stratigraphy"},
    Testo{133, "Pali - Tipologia esecutiva", "Piles - Executive type"},
    Testo{134, "Pali - Tipologia vincoli", "Piles - Constraints type"},
    Testo{135, "Pali - Materiali", "Piles - Materials"},
    Testo{136, "Pali - Coeff. efficienza", "Piles - Efficiency coefficient"},
    Testo{137, "Pali - Dati geometrici", "Piles - Geometric data"},
    Testo{138, "Pali - Gruppo", "Piles - Grouping"},
    Testo{139, "Pali - tipologia di vincolo in testa", "Assign top release type"},
    Testo{140, "Stratigrafia", "Stratigraphy"},
    Testo{150, "Costante Winkler fondazioni superficiali", "Shallow foundations Winkler constant"},
    Testo{151, "Portanza fondazioni superficiali", "Shallow foundations bearing capacity"},
    Testo{152, "Cedimenti fondazioni superficiali", "Shallow foundations settlement"},
    Testo{153, "Costante Winkler fondazioni profonde", "Deep foundations Winkler constant"},
    Testo{154, "Portanza e cedimenti fondazioni profonde", "Deep foundations capacity and settlement"},
    Testo{155, "Calcolo", "Calculation"},
    Testo{156, "Importa Armature e Materiale Pali", "Definition Pile's Armatures and Pile's Material"},
    Testo{158, "K verticale", "Vertical K"},
    Testo{159, "K orizzontale", "Horizontal K"},
    Testo{160, "Winkler fond.sup.", "Winkler s.f."},
    Testo{161, "Portanza fond.sup.", "Bearing capacity s.f."},
    Testo{162, "Cedimenti fond.sup.", "Settlement s.f."},
    Testo{163, "Winkler fond.prof.", "Winkler d.f."},
    Testo{164, "Portanza fond.prof.", "Capacity d.f."},
    Testo{165, "Cedimenti  fond.prof.", "Settlement d.f."},
    Testo{166, "Relazione di calcolo", "Calculation report"},
    Testo{167, "Esporta immagini", "Export pictures"},
    Testo{170, "Esporta file CSV per Velmora", "Export CSV file for Velmora"},
    Testo{200, "Stato di progetto", "Check"},
    Testo{201, "Portanza verticale - Valore massimo", "Bearing capacity - Maximum value"},
    Testo{202, "Scorrimento trasversale - Valore massimo", "Transversal sliding resistance - Maximum value"},
    Testo{203, "Scorrimento longitudinale - Valore massimo", "Longitudinal sliding resistance - Maximum value"},
    Testo{204, "Portanza verticale - Tutti i risultati", "Bearing capacity - All results"},
    Testo{205, "Scorrimento trasversale - Tutti i risultati", "Transversal sliding resistance - All results"},
    Testo{206, "Scorrimento longitudinale - Tutti i risultati", "Longitudinal sliding resistance - All results"},
    Testo{210, "Mappa tensioni", "Strains graph"},
    Testo{211, "Cedimenti edometrici - Valore massimo", "Oedometric method settlement - Maximum value"},
    Testo{212, "Mappa cedimenti edometrici", "Oedometric settlement graph"},
    Testo{213, "Mappa cedimenti elastici con espansione laterale impedita",
          "Elastic method unallowed lateral deformations settlements graph"},
    Testo{214, "Mappa cedimenti elastici con espansione laterale libera",
          "Elastic method allowed lateral deformations settlements graph"},
    Testo{215, "Cedimenti elastici con espansione laterale impedita - Valore massimo",
          "Elastic method unallowed lateral deformations settlements - Maximum value"},
    Testo{216, "Cedimenti elastici con espansione laterale libera - Valore massimo",
          "Elastic method allowed lateral deformations settlements - Maximum value"},
    Testo{220, "Stato di progetto", "Check"},
    Testo{221, "Portanza verticale - Valore massimo", "Capacity in compression - Maximum value"},
    Testo{222, "Portanza orizzontale - Valore massimo", "Horizontal capacity - Maximum value"},
    Testo{223, "Portanza verticale - Tutti i risultati", "Capacity in compression - All results"},
    Testo{224, "Portanza orizzontale - Tutti i risultati", "Horizontal capacity - All results"},
    // Italian in both languages.
    Testo{225, "Cedimenti dei singoli elementi", "Cedimenti e tensioni dei singoli elementi"},
    Testo{231, "Cedimenti verticali - Valore massimo", "Vertical settlement - Maximum value"},
    Testo{233, "Cedimenti verticali - Tutti i risultati", "Vertical settlement - All results"},
    Testo{310, "Zoom", "Zoom windows"},
    Testo{311, "Vista precedente", "Previous view"},
    Testo{312, "Vista estesa", "Extended view"},
    Testo{313, "Avvicina", "Zoom in"},
    Testo{314, "Allontana", "Zoom out"},
    Testo{315, "Pan", "Pan"},
    Testo{320, "Seleziona elemento", "Select element"},
    Testo{321, "Seleziona con box", "Select with box"},
    Testo{322, "Seleziona tutto", "Select all"},
    Testo{323, "Deseleziona tutto", "Unselect all"},
    Testo{324, "Acquisisci proprietà", "Properties acquisition"},
    Testo{325, "Assegna proprietà", "Assegna proprietà"},
    Testo{326, "Filtro selezione", "Selection filter"},
    Testo{327, "Informazioni sull'elemento", "Element information"},
    Testo{410, "Escludi travi", "Beams excluded"},
    Testo{411, "Escludi plinti", "Plinth excluded"},
    Testo{412, "Escludi platee", "Plate excluded"},
    Testo{413, "Escludi pali e plinti su pali", "Piles and plinths on piles excluded"},
    Testo{414, "Solo travi", "Only beams"},
    Testo{415, "Solo plinti", "Only plinth"},
    Testo{416, "Solo platee", "Only plate"},
    Testo{417, "Solo pali e plinti su pali", "Only piles and plinths on piles"},
    Testo{418, "Seleziona per quota", "Select by depth"},
    Testo{1004, "Salva File Risultati Avanzati", "Salva File Risultati Avanzati"},
    Testo{1198, "&Informazioni su...", "&Info about.."},
};

static_assert(std::is_sorted(kTesti.begin(), kTesti.end(),
                             [](const Testo& a, const Testo& b) { return a.id < b.id; }));

using T = TipoControllo;

ControlloRibbon Controllo(Long id, T tipo, std::string didascalia, std::string suggerimento,
                          std::string icona) {
    ControlloRibbon c;
    c.id = id;
    c.tipo = tipo;
    c.didascalia = std::move(didascalia);
    c.suggerimento = std::move(suggerimento);
    c.icona = std::move(icona);
    return c;
}

// A button or drop-down shown by its icon only, the text as its tooltip.
ControlloRibbon SoloIcona(Long id, T tipo, const std::string& icona) {
    return Controllo(id, tipo, "", PulsText(id), icona);
}

ControlloRibbon Voce(Long id, std::string icona = "", Long idTesto = 0) {
    return Controllo(id, T::Voce, PulsText(idTesto != 0 ? idTesto : id), "", std::move(icona));
}

ControlloRibbon Separatore() {
    return Controllo(0, T::Separatore, kLineaSeparatore, "", "");
}

}  // namespace

std::string PulsText(Long id) {
    const auto it = std::lower_bound(kTesti.begin(), kTesti.end(), id,
                                     [](const Testo& t, Long v) { return t.id < v; });
    if (it == kTesti.end() || it->id != id) return {};
    return Mod.LinguaInglese != 0 ? it->inglese : it->italiano;
}

TabellaRibbon TabellaComandi() {
    const bool inglese = Mod.LinguaInglese != 0;
    TabellaRibbon t;

    t.applicazione.id = kIdPulsanteApplicazione;
    t.applicazione.didascalia = "&File";
    t.applicazione.icona = "Quellix";
    t.applicazione.menu = {Voce(100, "apri"), Voce(101, "save"),    Voce(102, "saveas"),
                           Voce(170, "Velmora"), Voce(1004), Voce(103, "exit")};

    t.accessoRapido = {Controllo(98, T::PulsantePiccolo, PulsText(98), "", ""),
                       Controllo(1198, T::PulsantePiccolo, PulsText(1198), "", "")};

    t.scheda.didascalia = inglese ? "Vantora - Geotechnical checks" : "Vantora - Verifiche geotecniche";

    GruppoRibbon file{"File", {}};
    file.controlli = {Controllo(400, T::PulsantePiccolo, PulsText(100), "", "arp16"),
                      Controllo(401, T::PulsantePiccolo, PulsText(101), "", "sav16"),
                      Controllo(402, T::PulsantePiccolo, PulsText(102), "", "savas16")};

    GruppoRibbon edita{inglese ? "Edit properties" : "Edita proprietà", {}};
    ControlloRibbon filtro = SoloIcona(326, T::TendinaPiccola, "fil16");
    filtro.voci = {Voce(410), Voce(411), Voce(412), Voce(413), Separatore(), Voce(414),
                   Voce(415), Voce(416), Voce(417), Separatore(), Voce(418)};
    ControlloRibbon assegna = SoloIcona(325, T::TendinaPiccola, "ass16");
    assegna.voci = {Voce(130), Voce(131), Voce(132, "", 140), Voce(133), Voce(134),
                    Voce(135), Voce(136), Voce(137),          Voce(138), Voce(139)};
    edita.controlli = {SoloIcona(320, T::PulsantePiccolo, "sel16"),
                       SoloIcona(321, T::PulsantePiccolo, "selbox16"),
                       filtro,
                       SoloIcona(322, T::PulsantePiccolo, "tt16"),
                       SoloIcona(323, T::PulsantePiccolo, "nie16"),
                       assegna,
                       SoloIcona(324, T::PulsantePiccolo, "pro16"),
                       SoloIcona(327, T::PulsantePiccolo, "info")};

    GruppoRibbon vista{inglese ? "View" : "Visualizza", {}};
    vista.controlli = {SoloIcona(310, T::PulsantePiccolo, "zoom16"), SoloIcona(314, T::PulsantePiccolo, "meno16"),
                       SoloIcona(313, T::PulsantePiccolo, "piu16"),  SoloIcona(312, T::PulsantePiccolo, "tot16"),
                       SoloIcona(311, T::PulsantePiccolo, "prec16"), SoloIcona(315, T::PulsantePiccolo, "pan16")};

    GruppoRibbon calcolo{inglese ? "Settings and calculation" : "Impostazioni e calcolo", {}};
    ControlloRibbon impostazioni = Controllo(105, T::TendinaGrande, PulsText(105), "", "prcal");
    impostazioni.voci = {Voce(106, "ssup"), Voce(107, "opzpal"), Voce(108, "opzcmb"), Voce(104, "prcol")};
    impostazioni.dimensioneIconeVoci = 32;
    ControlloRibbon calcoli = Controllo(155, T::TendinaGrande, PulsText(155), "", "calcc");
    // 156's picture carries no key: the command shows no icon.
    calcoli.voci = {Voce(150, "cwsup"), Voce(151, "cpsup"), Voce(152, "ccsup"),
                    Voce(153, "cwp"),   Voce(154, "cpcp"),  Voce(156)};
    calcoli.dimensioneIconeVoci = 32;
    calcolo.controlli = {Controllo(140, T::PulsanteGrande, PulsText(140), "", "strrr"), impostazioni, calcoli};

    GruppoRibbon relazione{inglese ? "Report" : "Relazione", {}};
    relazione.controlli = {Controllo(166, T::PulsanteGrande, PulsText(166), "", "rel"),
                           Controllo(167, T::PulsanteGrande, PulsText(167), "", "ibmp")};

    GruppoRibbon risultati{inglese ? "Control of calculation results" : "Risultati", {}};
    ControlloRibbon winkler = Controllo(160, T::TendinaGrande, PulsText(160), PulsText(150), "risw");
    winkler.voci = {Voce(158), Voce(159)};
    ControlloRibbon portanza = Controllo(161, T::TendinaGrande, PulsText(161), PulsText(10), "risp");
    portanza.voci = {Voce(200, "", 220), Voce(201), Voce(204), Voce(203), Voce(206), Voce(202), Voce(205)};
    ControlloRibbon cedimenti = Controllo(162, T::TendinaGrande, PulsText(162), PulsText(11), "risc");
    cedimenti.voci = {Voce(211), Voce(215), Voce(216), Voce(225), Voce(212), Voce(213), Voce(214), Voce(210)};
    ControlloRibbon winklerPali = Controllo(163, T::PulsanteGrande, PulsText(163), PulsText(12), "riwp");
    ControlloRibbon portanzaPali = Controllo(164, T::TendinaGrande, PulsText(164), PulsText(13), "rispp");
    portanzaPali.voci = {Voce(220), Voce(221), Voce(223), Voce(222), Voce(224)};
    ControlloRibbon cedimentiPali = Controllo(165, T::TendinaGrande, PulsText(165), PulsText(14), "riscp");
    cedimentiPali.voci = {Voce(231), Voce(233)};
    risultati.controlli = {winkler, portanza, cedimenti, winklerPali, portanzaPali, cedimentiPali};

    t.scheda.gruppi = {file, edita, vista, calcolo, relazione, risultati};
    return t;
}

}  // namespace vantora::ui
