#include "present/window/comandi.h"

#include <algorithm>
#include <array>

#include "core/model.h"

namespace vantora::ui {
namespace {

// The titles of the result texts, sorted by id.
struct Testo {
    TestoRisultati id;
    const char* italiano;
    const char* inglese;
};

constexpr std::array kTestiRisultati = {
    Testo{TestoRisultati::PortanzaSup, "Risultati portanza fondazioni superficiali",
          "Results shallow foundations bearing capacity"},
    Testo{TestoRisultati::CedimentiSup, "Risultati cedimenti fondazioni superficiali",
          "Results shallow foundations settlement"},
    Testo{TestoRisultati::WinklerPali, "Costanti di Winkler fondazioni profonde",
          "Results deep foundations Winkler constant"},
    Testo{TestoRisultati::PortanzaPali, "Risultati portanza fondazioni profonde", "Results deep foundations capacity"},
    Testo{TestoRisultati::CedimentiPali, "Risultati cedimenti fondazioni profonde",
          "Results deep foundations settlement"},
};

const char* NellaLingua(const char* italiano, const char* inglese) {
    return Mod.LinguaInglese != 0 ? inglese : italiano;
}

using C = Comando;
using T = TipoControllo;

// A control of the ribbon for the command `id`, its caption, tooltip and
// icon from the command's row.
ControlloRibbon Controllo(Comando id, T tipo) {
    const RigaComando& r = *RigaDi(Id(id));
    ControlloRibbon c;
    c.id = Id(id);
    c.tipo = tipo;
    c.didascalia = r.didascalia != 0 ? PulsText(r.didascalia) : "";
    c.suggerimento = r.suggerimento != 0 ? PulsText(r.suggerimento) : "";
    c.icona = r.icona;
    return c;
}

ControlloRibbon Tendina(Comando id, T tipo, std::vector<ControlloRibbon> voci, int dimensioneIcone = 16) {
    ControlloRibbon c = Controllo(id, tipo);
    c.voci = std::move(voci);
    c.dimensioneIconeVoci = dimensioneIcone;
    return c;
}

ControlloRibbon Voce(Comando id) { return Controllo(id, T::Voce); }

ControlloRibbon Separatore() {
    ControlloRibbon c;
    c.id = 0;
    c.tipo = T::Separatore;
    c.didascalia = kLineaSeparatore;
    return c;
}

}  // namespace

std::string PulsText(Long id) {
    if (const RigaComando* r = RigaDi(id); r != nullptr)
        return r->italiano != nullptr ? NellaLingua(r->italiano, r->inglese) : "";
    for (const Testo& t : kTestiRisultati)
        if (Id(t.id) == id) return NellaLingua(t.italiano, t.inglese);
    return {};
}

TabellaRibbon TabellaComandi() {
    const bool inglese = Mod.LinguaInglese != 0;
    TabellaRibbon t;

    t.applicazione.id = kIdPulsanteApplicazione;
    t.applicazione.didascalia = "&File";
    t.applicazione.icona = "Quellix";
    t.applicazione.menu = {Voce(C::Apri),       Voce(C::Salva),
                           Voce(C::SalvaConNome), Voce(C::EsportaCSV),
                           Voce(C::RisultatiAvanzati), Voce(C::Esci)};

    t.accessoRapido = {Controllo(C::Manuale, T::PulsantePiccolo), Controllo(C::Informazioni, T::PulsantePiccolo)};

    t.scheda.didascalia = inglese ? "Vantora - Geotechnical checks" : "Vantora - Verifiche geotecniche";

    GruppoRibbon file{"File", {Controllo(C::ApriFile, T::PulsantePiccolo), Controllo(C::SalvaFile, T::PulsantePiccolo),
                               Controllo(C::SalvaConNomeFile, T::PulsantePiccolo)}};

    GruppoRibbon edita{inglese ? "Edit properties" : "Edita proprietà", {}};
    edita.controlli = {
        Controllo(C::SelezionaElemento, T::PulsantePiccolo),
        Controllo(C::SelezionaConBox, T::PulsantePiccolo),
        Tendina(C::FiltroSelezione, T::TendinaPiccola,
                {Voce(C::EscludiTravi), Voce(C::EscludiPlinti), Voce(C::EscludiPlatee), Voce(C::EscludiPali),
                 Separatore(), Voce(C::SoloTravi), Voce(C::SoloPlinti), Voce(C::SoloPlatee), Voce(C::SoloPali),
                 Separatore(), Voce(C::SelezionaPerQuota)}),
        Controllo(C::SelezionaTutto, T::PulsantePiccolo),
        Controllo(C::DeselezionaTutto, T::PulsantePiccolo),
        Tendina(C::AssegnaProprieta, T::TendinaPiccola,
                {Voce(C::AssegnaRiferimento), Voce(C::ProfonditaFondazione), Voce(C::AssegnaStratigrafia),
                 Voce(C::PaliTipologiaEsecutiva), Voce(C::PaliTipologiaVincoli), Voce(C::PaliMateriali),
                 Voce(C::PaliCoeffEfficienza), Voce(C::PaliDatiGeometrici), Voce(C::PaliGruppo),
                 Voce(C::PaliVincoloInTesta)}),
        Controllo(C::AcquisisciProprieta, T::PulsantePiccolo),
        Controllo(C::InformazioniElemento, T::PulsantePiccolo)};

    GruppoRibbon vista{inglese ? "View" : "Visualizza", {}};
    for (Comando c : {C::Zoom, C::Allontana, C::Avvicina, C::VistaEstesa, C::VistaPrecedente, C::Pan})
        vista.controlli.push_back(Controllo(c, T::PulsantePiccolo));

    GruppoRibbon calcolo{inglese ? "Settings and calculation" : "Impostazioni e calcolo", {}};
    calcolo.controlli = {
        Controllo(C::Stratigrafia, T::PulsanteGrande),
        Tendina(C::Impostazioni, T::TendinaGrande,
                {Voce(C::FondazioniSuperficiali), Voce(C::FondazioniProfonde), Voce(C::SelezioneCombinazioni),
                 Voce(C::PreferenzeGenerali)},
                32),
        Tendina(C::Calcolo, T::TendinaGrande,
                {Voce(C::CalcoloWinklerSup), Voce(C::CalcoloPortanzaSup), Voce(C::CalcoloCedimentiSup),
                 Voce(C::CalcoloWinklerPali), Voce(C::CalcoloPortanzaPali), Voce(C::ArmatureMaterialePali)},
                32)};

    GruppoRibbon relazione{inglese ? "Report" : "Relazione",
                           {Controllo(C::RelazioneDiCalcolo, T::PulsanteGrande),
                            Controllo(C::EsportaImmagini, T::PulsanteGrande)}};

    GruppoRibbon risultati{inglese ? "Control of calculation results" : "Risultati", {}};
    risultati.controlli = {
        Tendina(C::RisultatiWinklerSup, T::TendinaGrande, {Voce(C::KVerticale), Voce(C::KOrizzontale)}),
        Tendina(C::RisultatiPortanzaSup, T::TendinaGrande,
                {Voce(C::StatoProgettoSup), Voce(C::PortanzaSupMassimo), Voce(C::PortanzaSupTutti),
                 Voce(C::ScorrimentoLongitudinaleMassimo), Voce(C::ScorrimentoLongitudinaleTutti),
                 Voce(C::ScorrimentoTrasversaleMassimo), Voce(C::ScorrimentoTrasversaleTutti)}),
        Tendina(C::RisultatiCedimentiSup, T::TendinaGrande,
                {Voce(C::EdometriciMassimo), Voce(C::ElasticiImpeditaMassimo), Voce(C::ElasticiLiberaMassimo),
                 Voce(C::CedimentiSingoliElementi), Voce(C::MappaEdometrici), Voce(C::MappaElasticiImpedita),
                 Voce(C::MappaElasticiLibera), Voce(C::MappaTensioni)}),
        Controllo(C::RisultatiWinklerPali, T::PulsanteGrande),
        Tendina(C::RisultatiPortanzaPali, T::TendinaGrande,
                {Voce(C::StatoProgettoPali), Voce(C::PortanzaPaliMassimo), Voce(C::PortanzaPaliTutti),
                 Voce(C::PortanzaOrizzontaleMassimo), Voce(C::PortanzaOrizzontaleTutti)}),
        Tendina(C::RisultatiCedimentiPali, T::TendinaGrande,
                {Voce(C::CedimentiPaliMassimo), Voce(C::CedimentiPaliTutti)})};

    t.scheda.gruppi = {file, edita, vista, calcolo, relazione, risultati};
    return t;
}

}  // namespace vantora::ui
