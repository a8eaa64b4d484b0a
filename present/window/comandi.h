// The main window's command vocabulary: the ids of the ribbon's controls
// (Comando), one row per command with its captions and tooltips in both
// languages, icon, enable rule and action (RigheComandi), the texts by id
// (PulsText) and the ribbon built from them (TabellaComandi). Qt-free.
#pragma once

#include <span>
#include <string>

#include "core/types.h"
#include "present/window/ribbon_table.h"

namespace vantora::ui {

// The ids of the ribbon's commands. The values are the ids the ribbon fires
// and the settings and tests store: never renumber them.
enum class Comando : Long {
    Manuale = 98,
    Apri = 100,
    Salva = 101,
    SalvaConNome = 102,
    Esci = 103,
    PreferenzeGenerali = 104,
    Impostazioni = 105,
    FondazioniSuperficiali = 106,
    FondazioniProfonde = 107,
    SelezioneCombinazioni = 108,
    AssegnaRiferimento = 130,
    ProfonditaFondazione = 131,
    AssegnaStratigrafia = 132,
    PaliTipologiaEsecutiva = 133,
    PaliTipologiaVincoli = 134,
    PaliMateriali = 135,
    PaliCoeffEfficienza = 136,
    PaliDatiGeometrici = 137,
    PaliGruppo = 138,
    PaliVincoloInTesta = 139,
    Stratigrafia = 140,
    CalcoloWinklerSup = 150,
    CalcoloPortanzaSup = 151,
    CalcoloCedimentiSup = 152,
    CalcoloWinklerPali = 153,
    CalcoloPortanzaPali = 154,
    Calcolo = 155,
    ArmatureMaterialePali = 156,
    KVerticale = 158,
    KOrizzontale = 159,
    RisultatiWinklerSup = 160,
    RisultatiPortanzaSup = 161,
    RisultatiCedimentiSup = 162,
    RisultatiWinklerPali = 163,
    RisultatiPortanzaPali = 164,
    RisultatiCedimentiPali = 165,
    RelazioneDiCalcolo = 166,
    EsportaImmagini = 167,
    EsportaCSV = 170,
    StatoProgettoSup = 200,
    PortanzaSupMassimo = 201,
    ScorrimentoTrasversaleMassimo = 202,
    ScorrimentoLongitudinaleMassimo = 203,
    PortanzaSupTutti = 204,
    ScorrimentoTrasversaleTutti = 205,
    ScorrimentoLongitudinaleTutti = 206,
    MappaTensioni = 210,
    EdometriciMassimo = 211,
    MappaEdometrici = 212,
    MappaElasticiImpedita = 213,
    MappaElasticiLibera = 214,
    ElasticiImpeditaMassimo = 215,
    ElasticiLiberaMassimo = 216,
    StatoProgettoPali = 220,
    PortanzaPaliMassimo = 221,
    PortanzaOrizzontaleMassimo = 222,
    PortanzaPaliTutti = 223,
    PortanzaOrizzontaleTutti = 224,
    CedimentiSingoliElementi = 225,
    CedimentiPaliMassimo = 231,
    CedimentiPaliTutti = 233,
    Zoom = 310,
    VistaPrecedente = 311,
    VistaEstesa = 312,
    Avvicina = 313,
    Allontana = 314,
    Pan = 315,
    SelezionaElemento = 320,
    SelezionaConBox = 321,
    SelezionaTutto = 322,
    DeselezionaTutto = 323,
    AcquisisciProprieta = 324,
    AssegnaProprieta = 325,
    FiltroSelezione = 326,
    InformazioniElemento = 327,
    // The File group's buttons: the application menu's first three commands
    // under ids of their own (no text of their own either).
    ApriFile = 400,
    SalvaFile = 401,
    SalvaConNomeFile = 402,
    EscludiTravi = 410,
    EscludiPlinti = 411,
    EscludiPlatee = 412,
    EscludiPali = 413,
    SoloTravi = 414,
    SoloPlinti = 415,
    SoloPlatee = 416,
    SoloPali = 417,
    SelezionaPerQuota = 418,
    RisultatiAvanzati = 1004,
    Informazioni = 1198,
};

constexpr Long Id(Comando c) { return static_cast<Long>(c); }

// Text ids that are no command: the titles of the result texts, also the
// tooltips of the result drop-downs.
enum class TestoRisultati : Long {
    PortanzaSup = 10,
    CedimentiSup = 11,
    WinklerPali = 12,
    PortanzaPali = 13,
    CedimentiPali = 14,
};

constexpr Long Id(TestoRisultati t) { return static_cast<Long>(t); }

// What decides a command's shown state (see AggiornaComando).
enum class Regola : unsigned char {
    Nessuna,          // the ribbon's default: enabled, no check mark
    Apri,             // a file can be opened (stand-alone start)
    Salva,            // the job has combinations to save or export
    Modello,          // the model has elements
    Riferimento,      // a reference element is chosen
    RiferimentoPalo,  // the reference is a pile
    // The calculations: enabled by mode and counts, checked when done.
    CalcoloWinklerSup,
    CalcoloPortanzaSup,
    CalcoloCedimentiSup,
    CalcoloWinklerPali,
    CalcoloPortanzaPali,
    ArmaturePali,
    // The result views: enabled once their calculation is done.
    RisultatiWinklerSup,
    RisultatiPortanzaSup,
    RisultatiCedimentiSup,
    RisultatiWinklerPali,
    RisultatiPortanzaPali,
    RisultatiCedimentiPali,
    Relazione,   // any result to report
    Edometrico,  // the settlement method is the oedometric one
    Elastico,    // the settlement method is the elastic one
    // The mouse tools and the selection filters: checked while on.
    StrumentoElemento,
    StrumentoBox,
    StrumentoProprieta,
    StrumentoInformazioni,
    Filtro,
};

// One command.
struct RigaComando {
    Comando id;
    // Its own text (PulsText), Italian and English; both null for a command
    // that has none.
    const char* italiano = nullptr;
    const char* inglese = nullptr;
    // Text id of its caption on the ribbon (usually its own id); 0: icon only.
    Long didascalia = 0;
    // Text id of its tooltip; 0: none.
    Long suggerimento = 0;
    // Icon key (see IconaRibbon); empty: no icon.
    const char* icona = "";
    Regola regola = Regola::Nessuna;
    // What choosing it does; null for a drop-down button, which fires nothing.
    void (*esegui)() = nullptr;
};

// Every command, sorted by id, each id once.
std::span<const RigaComando> RigheComandi();

// The row of `id`; null for an id that is no command.
const RigaComando* RigaDi(Long id);

// Caption or tooltip text of a command id (98 to 1198) or of a text id (10
// to 14) in the current language (Mod.LinguaInglese 0 Italian, otherwise
// English); the empty text for an id it does not list (400 to 402, the
// separators' 0, anything else). A look-up, no side effect.
std::string PulsText(Long id);
inline std::string PulsText(Comando id) { return PulsText(Id(id)); }
inline std::string PulsText(TestoRisultati id) { return PulsText(Id(id)); }

// The separator line of the selection-filter list: 38 underscores.
inline constexpr const char* kLineaSeparatore = "______________________________________";

// Id of the application button's own icon (no command: the button itself
// fires nothing).
inline constexpr Long kIdPulsanteApplicazione = 99;

// The whole ribbon in the current language, read now: the application
// button with its menu (100, 101, 102, 170, 1004, 103; 32 x 32 icons), the
// quick-access area (98, 1198) and the tab with its six groups in order.
TabellaRibbon TabellaComandi();

}  // namespace vantora::ui
