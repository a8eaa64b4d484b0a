#include "ui/planview/collega.h"

#include <QPointer>
#include <memory>

#include "core/model.h"
#include "core/services.h"
#include "core/settings.h"
#include "present/window/altre_finestre.h"
#include "ui/planview/esporta_qt.h"
#include "ui/planview/frm_quota.h"
#include "present/planview/mouse.h"
#include "present/planview/pianta.h"
#include "ui/planview/rotellina.h"
#include "present/planview/vista.h"

namespace vantora::pianta {

namespace {

QPointer<RiquadroPianta> riquadro;

void Ridisegna() {
    if (Superficie* s = Picture1()) s->ImpostaColoreSfondo(Imp.ColoreSfondo);
    DisegnaPianta();
}

std::function<void()>& BordiOriginale() {
    static std::function<void()> f;
    return f;
}

// The outline pass after every load, then the highlighted index forgotten:
// the model it pointed into is gone.
void BordiEAzzera() {
    if (BordiOriginale()) BordiOriginale()();
    AzzeraEvidenziato();
}

}  // namespace

void CollegaVistaPianta(QWidget* finestraPrincipale, RiquadroPianta* picture1, AzioniVista azioni) {
    riquadro = picture1;
    if (!azioni.CambiaPuntatore)
        azioni.CambiaPuntatore = [](int codice) {
            if (riquadro) riquadro->ImpostaPuntatore(codice);
        };
    AzioniPianta() = std::move(azioni);
    ImpostaPicture1(&picture1->Superficie_());
    picture1->Premuto = Picture1MouseDown;
    picture1->Mosso = Picture1MouseMove;
    picture1->Rilasciato = Picture1MouseUp;
    // A new size keeps the model point under the centre of the picture
    // (the side column opening or closing leaves the plan where the user
    // looks at it), then redraws. A hidden window lays out its widgets only
    // when it is shown, so the fit of the load is made again for the size
    // the picture has when it first appears: the plan appears fitted.
    picture1->Ridimensionato = [](QSize prima) {
        if (Mod.NumElementi <= 0) return;
        MantieniCentro(prima.width(), prima.height());
        if (riquadro && riquadro->isVisible()) Ridisegna();
    };
    // Another screen or pixel ratio: the plan (and the map over it) drawn
    // again as a new size would.
    picture1->SchermoCambiato = [] {
        if (Mod.NumElementi > 0 && riquadro && riquadro->isVisible()) Ridisegna();
    };
    auto primaVolta = std::make_shared<bool>(true);
    picture1->Mostrato = [primaVolta] {
        if (!*primaVolta) return;
        *primaVolta = false;
        if (Mod.NumElementi > 0) {
            ApplicaEstensione();
            Ridisegna();
        }
    };

    ui::AltreFinestre& a = ui::Altre();
    a.VistaEstesa = [] { VistaEstesa(); };
    a.VistaEstesaRisultati = [] { VistaEstesaRisultati(); };
    a.VistaPrecedente = [] { VistaPrecedente(); };
    a.ZoomIn = [] { ZoomIn(); };
    a.ZoomOut = [] { ZoomOut(); };
    a.AttivaZoomFinestra = [] { AttivaZoomFinestra(); };
    a.AttivaPan = [] { AttivaPan(); };
    a.DisegnaPianta = Ridisegna;
    QPointer<QWidget> principale = finestraPrincipale;
    a.AgganciaRotellina = [principale] {
        if (principale) AgganciaRotellina(principale);
    };
    a.SganciaRotellina = [] { SganciaRotellina(); };
    a.MostraFrmQuota = [principale] { FrmQuota::Mostra(principale); };
    a.EsportaImmagini = [] { ComandoEsportaImmagine(DialogoSalvataggioComune()); };

    if (!Serv().DisegnaPianta) Serv().DisegnaPianta = [] { ui::Altre().DisegnaPianta(); };
    const auto* attuale = Serv().Bordi.target<void (*)()>();
    if (!(attuale && *attuale == &BordiEAzzera)) {
        BordiOriginale() = Serv().Bordi;
        Serv().Bordi = &BordiEAzzera;
    }
}

void ScollegaVistaPianta() {
    ImpostaPicture1(nullptr);
    riquadro = nullptr;
    AzioniPianta() = {};
    ui::AltreFinestre vuote;
    ui::AltreFinestre& a = ui::Altre();
    a.VistaEstesa = vuote.VistaEstesa;
    a.VistaEstesaRisultati = vuote.VistaEstesaRisultati;
    a.VistaPrecedente = vuote.VistaPrecedente;
    a.ZoomIn = vuote.ZoomIn;
    a.ZoomOut = vuote.ZoomOut;
    a.AttivaZoomFinestra = vuote.AttivaZoomFinestra;
    a.AttivaPan = vuote.AttivaPan;
    a.DisegnaPianta = vuote.DisegnaPianta;
    a.AgganciaRotellina = vuote.AgganciaRotellina;
    a.SganciaRotellina = vuote.SganciaRotellina;
    a.MostraFrmQuota = vuote.MostraFrmQuota;
    a.EsportaImmagini = vuote.EsportaImmagini;
}

void ComandoEsportaImmagine(const DialogoSalvataggio& dialogo) {
    EsportaImmagine(dialogo, [](bool jpeg, int qualita, std::string& byte) {
        if (!riquadro) return Esito::Errore(Mod.LinguaInglese != 0 ? "no view" : "nessuna vista");
        return CodificaQt(riquadro->Superficie_().Immagine(), jpeg, qualita, byte);
    });
}

}  // namespace vantora::pianta
