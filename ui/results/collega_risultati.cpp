#include "ui/results/collega_risultati.h"

#include <QPointer>

#include "present/window/altre_finestre.h"
#include "ui/results/finestra_risultati.h"
#include "present/window/stato_finestra.h"
#include "present/planview/stato.h"
#include "ui/widgets/rich_text.h"
#include "present/results/maps/mappe.h"
#include "ui/results/form_velmora.h"
#include "report/results_text/cedimenti.h"
#include "report/results_text/esporta_csv.h"
#include "report/results_text/testo_risultati.h"

namespace vantora::ui {

void CollegaRisultati(FinestraRisultati* finestra) {
    QPointer<QWidget> f = finestra->Finestra();
    const auto mostra = [f, finestra](const std::string& documento) {
        if (!f) return;
        finestra->RichTextBox1()->ImpostaRTF({});
        finestra->RichTextBox1()->ImpostaRTF(documento);
    };
    AltreFinestre& a = Altre();
    a.TestoRisultati = [mostra] { mostra(TestoRisultati(StatoFinestra().TipoVista)); };
    a.TestoCedimenti = [mostra] { mostra(TestoCedimenti(StatoFinestra().TipoVista)); };
    a.MostraFormVelmora = [f] { FormVelmora::Mostra(f); };
    a.EsportaCSVVelmora = [] { EsportaCSVVelmora(StatoFinestra().CartellaEsportaCSV); };

    // The value maps and pile plans; any other overlay already bound (the
    // contour maps) keeps its modes.
    auto altre = pianta::AzioniPianta().DisegnaSovrapposizione;
    pianta::AzioniPianta().DisegnaSovrapposizione = [altre](Integer tipoVista) {
        if (DisegnaMappaRisultati(tipoVista)) return;
        if (altre) altre(tipoVista);
    };
}

}  // namespace vantora::ui
