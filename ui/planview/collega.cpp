#include "ui/planview/collega.h"

#include <QPointer>

#include "core/services.h"
#include "core/settings.h"
#include "ui/planview/esporta_qt.h"
#include "ui/planview/mouse.h"
#include "ui/planview/pianta.h"

namespace vantora::pianta {

namespace {
QPointer<RiquadroPianta> riquadro;
}

void CollegaVistaPianta(QWidget*, RiquadroPianta* picture1, AzioniVista azioni) {
    riquadro = picture1;
    if (!azioni.CambiaPuntatore)
        azioni.CambiaPuntatore = [](int codice) {
            if (riquadro) riquadro->ImpostaPuntatore(codice);
        };
    Azioni() = std::move(azioni);
    ImpostaPicture1(&picture1->Superficie_());
    picture1->Premuto = Picture1MouseDown;
    picture1->Mosso = Picture1MouseMove;
    picture1->Rilasciato = Picture1MouseUp;
    Serv().DisegnaPianta = [] {
        if (Superficie* s = Picture1()) s->ImpostaColoreSfondo(Imp.ColoreSfondo);
        DisegnaPianta();
    };
    const auto bordi = Serv().Bordi;
    Serv().Bordi = [bordi] {
        if (bordi) bordi();
        AzzeraEvidenziato();
    };
}

void ScollegaVistaPianta() {
    ImpostaPicture1(nullptr);
    riquadro = nullptr;
    Azioni() = {};
    Serv().DisegnaPianta = nullptr;
}

void ComandoEsportaImmagine(QWidget*, const DialogoSalvataggio& dialogo) {
    EsportaImmagine(dialogo, [](bool jpeg, int qualita, std::string& byte) {
        if (!riquadro) return Esito::Errore("nessuna vista");
        return CodificaQt(riquadro->Superficie_().Immagine(), jpeg, qualita, byte);
    });
}

}  // namespace vantora::pianta
