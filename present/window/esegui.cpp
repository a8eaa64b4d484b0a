#include "present/window/esegui.h"

#include <cctype>
#include <exception>
#include <vector>

#include "app/commands.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "exchange/risu_geo.h"
#include "present/window/altre_finestre.h"
#include "present/window/comandi.h"
#include "present/window/stato_finestra.h"

namespace vantora::ui {
namespace {

constexpr Integer kVero = -1;

Integer Non(Integer v) { return static_cast<Integer>(~v); }

// The acquire-properties and information tools work through their side
// panel: a command that leaves the column to another panel (a result view,
// the settings, a cleared display) switches the tool off with it, so that
// the tool's button and a click on the plan agree with what is shown.
void StrumentoConIlSuoPannello() {
    StatoFinestraPrincipale& f = StatoFinestra();
    if ((f.ModoMouse == 124 && f.StatoPannello != 8) || (f.ModoMouse == 125 && f.StatoPannello != 7)) f.ModoMouse = 0;
}

// The busy pointer for the life of the guard, off again however the command
// ends.
class PuntatoreOccupato {
public:
    PuntatoreOccupato() { Azioni().Occupato(true); }
    ~PuntatoreOccupato() { Azioni().Occupato(false); }
    PuntatoreOccupato(const PuntatoreOccupato&) = delete;
    PuntatoreOccupato& operator=(const PuntatoreOccupato&) = delete;
};

// A result view: panel state, relayout, display mode, text or list, fit.
// The text of a large job and its redraw take seconds: busy pointer.
void VistaRisultato(Integer modo, Integer stato, const std::function<void()>& riempi,
                    const std::function<void()>& adatta) {
    const PuntatoreOccupato occupato;
    StatoFinestra().StatoPannello = stato;
    Azioni().Ridisponi();
    StatoFinestra().TipoVista = modo;
    riempi();
    adatta();
}

// The acquire-properties and element-information tools.
void Strumento(Integer modo, Integer stato) {
    StatoFinestraPrincipale& f = StatoFinestra();
    f.TipoVista = 0;
    Azioni().PulisciGrafico();
    if (f.ModoMouse == modo) {
        f.ModoMouse = 0;
        f.StatoPannello = 0;
    } else {
        f.ModoMouse = modo;
        f.StatoPannello = stato;
    }
    Azioni().Ridisponi();
    Altre().VistaEstesa();
}

void Impostazioni(const std::function<void()>& finestra) {
    StatoFinestra().TipoVista = 0;
    StatoFinestra().StatoPannello = 0;
    Azioni().Ridisponi();
    Altre().VistaEstesa();
    finestra();
}

void Calcolo(Integer tipo) { Altre().MostraFrmCalcola(tipo); }

void StatoDiProgetto(Integer modo, Integer nonVerificati) {
    StatoFinestra().TipoVista = modo;
    if (nonVerificati != 0) {
        StatoFinestra().StatoPannello = 1;
        Altre().TestoRisultati();
    } else {
        StatoFinestra().StatoPannello = 0;
    }
    Azioni().Ridisponi();
    Altre().VistaEstesa();
}

void EsportaCSV() {
    if (Mod.FlagPortanzaSup == 0 && Mod.FlagPortanzaPali == 0) {
        MostraMessaggio("Per esportare i file CSV è necessario eseguire il calcolo.", "Attenzione!", Icona::Avviso);
        return;
    }
    StatoFinestra().CartellaEsportaCSV = PropostaCartellaCSV(Mod.CartellaLavoro);
    Altre().MostraFormVelmora();
    if (Mod.AnnullaOperazione == 0) Altre().EsportaCSVVelmora();
}

void RisultatiAvanzati() {
    Mod.CartellaScambio = Mod.CartellaLavoro;
    if (Mod.FlagCedimentiSup != 1 && Mod.FlagCedimentiPali != 1) return;
    const Esito esito = ScriviRisuGeo();
    if (!esito && !esito.mostrato) MostraMessaggio(esito.messaggio, TitoloAvviso(), Icona::Critico);
}

void Seleziona(Long valore) {
    StatoFinestra().ModoMouse = 0;
    for (Long i = 1; i <= Mod.NumElementi && i <= Mod.Elementi.limite(); ++i) Mod.Elementi[i].Selezionato = valore;
    AzzeraVideo();
}

void Filtro(Integer& flag, Integer tipo, bool solo) {
    flag = Non(flag);
    if (!solo) {
        EscludiTipologia(4);
    } else if (flag != 0) {
        EscludiTipologia(tipo);
    }
}

void EseguiSenzaGuardia(Long id) {
    StatoFinestraPrincipale& f = StatoFinestra();
    AltreFinestre& a = Altre();
    const bool modo4 = Mod.ModoInterazione == 4;
    switch (id) {
        // Files and program.
        case 100:
        case 400:
            Azioni().TitoloDialogoFile("Apri");
            Mod.AnnullaOperazione = 0;
            AzzeraVideo();
            a.CaricaLavoro();
            return;
        case 101:
        case 401:
        case 102:
        case 402:
            if (Mod.DatiCaricati != 1) return;
            AzzeraVideo();
            a.SalvaLavoro(id == 101 || id == 401 ? 0 : 1);
            return;
        case 103: Azioni().Chiudi(); return;
        case 170: EsportaCSV(); return;
        case 1004: RisultatiAvanzati(); return;
        case 98: a.ApriManuale(); return;
        case 1198: a.MostraInfoFrm(); return;

        // Editing the model.
        case 140: ModificaStratigrafie(); return;
        case 130: case 131: case 132: case 133: case 134: case 135: case 136: case 137:
            AssegnaProprieta(static_cast<Integer>(id - 130));
            return;
        case 138:
            AssegnaProprieta(8);
            a.DisegnaPianta();
            return;
        case 139: AssegnaProprieta(10); return;
        case 320:
        case 321: {
            const Integer strumento = id == 320 ? 120 : 121;
            f.ModoMouse = f.ModoMouse == strumento ? 0 : strumento;
            AzzeraVideo();
            return;
        }
        case 322: Seleziona(1); return;
        case 323: Seleziona(0); return;
        case 324: Strumento(124, 8); return;
        case 327: Strumento(125, 7); return;
        case 410: Filtro(Mod.EscludiTravi, 0, false); return;
        case 411: Filtro(Mod.EscludiPlinti, 1, false); return;
        case 412: Filtro(Mod.EscludiPlatee, 2, false); return;
        case 413: Filtro(Mod.EscludiPali, 3, false); return;
        case 414: Filtro(Mod.SoloTravi, 0, true); return;
        case 415: Filtro(Mod.SoloPlinti, 1, true); return;
        case 416: Filtro(Mod.SoloPlatee, 2, true); return;
        case 417: Filtro(Mod.SoloPali, 3, true); return;
        case 418: a.MostraFrmQuota(); return;

        // Plan view.
        case 310: a.AttivaZoomFinestra(); return;
        case 311: a.VistaPrecedente(); a.DisegnaPianta(); return;
        case 312: a.VistaEstesa(); return;
        case 313: a.ZoomIn(); a.DisegnaPianta(); return;
        case 314: a.ZoomOut(); a.DisegnaPianta(); return;
        case 315: a.AttivaPan(); return;

        // Settings and calculations.
        case 106: Impostazioni(a.MostraVantoraForm2); return;
        case 107: Impostazioni(a.MostraFrmSetProfonde); return;
        case 108: a.MostraFrmComb(); return;
        case 104: a.MostraFrmPrefGen(); a.DisegnaPianta(); return;
        case 156: a.MostraFrmCarattPali(); return;
        case 150: Calcolo(modo4 ? 5 : 0); return;
        case 151: Calcolo(1); return;
        case 152: Calcolo(2); return;
        case 153: Calcolo(modo4 ? 6 : 3); return;
        case 154: Calcolo(4); return;

        // Report and pictures.
        case 166: a.MostraFrmOpzRel(); return;
        case 167:
            // The picture export runs with its errors ignored.
            try {
                a.EsportaImmagini();
            } catch (...) {
            }
            return;

        // Result views.
        case 158: VistaRisultato(8, 1, a.TestoRisultati, a.VistaEstesaRisultati); return;
        case 159: VistaRisultato(9, 1, a.TestoRisultati, a.VistaEstesaRisultati); return;
        case 201: VistaRisultato(2, 1, a.TestoRisultati, a.VistaEstesaRisultati); return;
        case 203: VistaRisultato(4, 1, a.TestoRisultati, a.VistaEstesaRisultati); return;
        case 202: VistaRisultato(6, 1, a.TestoRisultati, a.VistaEstesaRisultati); return;
        case 221: VistaRisultato(22, 1, a.TestoRisultati, a.VistaEstesaRisultati); return;
        case 222: VistaRisultato(24, 1, a.TestoRisultati, a.VistaEstesaRisultati); return;
        case 231: VistaRisultato(32, 1, a.TestoRisultati, a.VistaEstesaRisultati); return;
        case 204: VistaRisultato(3, 3, a.prepComboSup, a.VistaEstesa); return;
        case 206: VistaRisultato(5, 3, a.prepComboSup, a.VistaEstesa); return;
        case 205: VistaRisultato(7, 3, a.prepComboSup, a.VistaEstesa); return;
        case 223: VistaRisultato(23, 3, a.prepComboPro, a.VistaEstesa); return;
        case 224: VistaRisultato(25, 3, a.prepComboPro, a.VistaEstesa); return;
        case 233: VistaRisultato(33, 3, a.prepComboPro, a.VistaEstesa); return;
        case 211: VistaRisultato(11, 5, a.TestoCedimenti, a.VistaEstesaRisultati); return;
        case 215: VistaRisultato(17, 5, a.TestoCedimenti, a.VistaEstesaRisultati); return;
        case 216: VistaRisultato(16, 5, a.TestoCedimenti, a.VistaEstesaRisultati); return;
        case 212: VistaRisultato(12, 4, a.prepComboCed, a.VistaEstesa); return;
        case 210: VistaRisultato(15, 4, a.prepComboCed, a.VistaEstesa); return;
        case 225: VistaRisultato(18, 9, a.prepComboSup2, a.VistaEstesa); return;
        case 163: VistaRisultato(35, 6, a.prepComboPro, a.VistaEstesa); return;
        case 200: StatoDiProgetto(1, Mod.SupNonVerificati); return;
        case 220: StatoDiProgetto(21, Mod.PaliNonVerificati); return;
        case 213:
        case 214:
            f.StatoPannello = 4;
            Azioni().Ridisponi();
            f.MappaEspansioneImpedita = id == 213 ? 1 : 0;
            a.VistaEstesa();
            f.TipoVista = id == 213 ? 13 : 14;
            a.prepComboCed();
            return;
        default: return;
    }
}

// What the dispatch itself changes, put back when a command fails.
struct Istantanea {
    StatoFinestraPrincipale finestra;
    Integer filtri[8];
    Integer tipoCalcolo;
    Integer annulla;
    std::string cartellaScambio;
    std::vector<Long> selezionati;

    Istantanea(Long id)
        : finestra(StatoFinestra()),
          filtri{Mod.EscludiTravi, Mod.EscludiPlinti, Mod.EscludiPlatee, Mod.EscludiPali,
                 Mod.SoloTravi,    Mod.SoloPlinti,    Mod.SoloPlatee,    Mod.SoloPali},
          tipoCalcolo(Mod.TipoCalcolo),
          annulla(Mod.AnnullaOperazione),
          cartellaScambio(Mod.CartellaScambio) {
        if (id == 322 || id == 323)
            for (const Elemento& e : Mod.Elementi.dati()) selezionati.push_back(e.Selezionato);
    }

    void Ripristina() const {
        StatoFinestra() = finestra;
        Integer* f[8] = {&Mod.EscludiTravi, &Mod.EscludiPlinti, &Mod.EscludiPlatee, &Mod.EscludiPali,
                         &Mod.SoloTravi,    &Mod.SoloPlinti,    &Mod.SoloPlatee,    &Mod.SoloPali};
        for (int k = 0; k < 8; ++k) *f[k] = filtri[k];
        Mod.TipoCalcolo = tipoCalcolo;
        Mod.AnnullaOperazione = annulla;
        Mod.CartellaScambio = cartellaScambio;
        for (Long i = 0; i < static_cast<Long>(selezionati.size()) && i <= Mod.Elementi.limite(); ++i)
            Mod.Elementi[i].Selezionato = selezionati[static_cast<std::size_t>(i)];
    }
};

}  // namespace

AzioniFinestra& Azioni() {
    static AzioniFinestra azioni;
    return azioni;
}

void AzzeraVideo() {
    StatoFinestraPrincipale& f = StatoFinestra();
    f.TipoVista = 0;
    if (f.StatoPannello <= 0) {
        Altre().DisegnaPianta();
        return;
    }
    f.StatoPannello = 0;
    StrumentoConIlSuoPannello();
    Azioni().Ridisponi();
    Altre().VistaEstesa();
    Azioni().SvuotaTesto();
}

std::string DidascaliaComando(Long id) {
    const std::string testo = PulsText(id >= 400 && id <= 402 ? id - 300 : id);
    std::string d;
    for (std::size_t i = 0; i < testo.size(); ++i) {
        if (testo[i] == '&' && i + 1 < testo.size()) ++i;
        d += testo[i];
    }
    return d;
}

void Esegui(Long id) {
    const Istantanea prima(id);
    std::string errore;
    try {
        EseguiSenzaGuardia(id);
        StrumentoConIlSuoPannello();
        return;
    } catch (const std::exception& e) {
        errore = e.what();
    } catch (...) {
        errore = Mod.LinguaInglese != 0 ? "Unexpected error." : "Errore imprevisto.";
    }
    prima.Ripristina();
    try {
        Azioni().Ridisponi();
    } catch (...) {
    }
    MostraMessaggio(DidascaliaComando(id) + "\n" + errore, TitoloAvviso(), Icona::Critico);
}

}  // namespace vantora::ui
