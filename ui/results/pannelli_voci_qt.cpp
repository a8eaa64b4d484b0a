/*
 * Puts the documents built by voci into the window's text box and forwards chart clicks. Each
 * document is built before Mostra tests the window, so the voci call runs even when there is no
 * box to fill.
 */
#include "ui/results/pannelli_voci_qt.h"

#include <string>

#include "ui/results/finestra_risultati.h"
#include "ui/widgets/rich_text.h"
#include "present/results/voci/pannelli_pali.h"
#include "present/results/voci/tabella_cmb.h"

namespace vantora::ui {
namespace {

// The panel emptied, then the whole document in one assignment.
void Mostra(FinestraRisultati* f, const std::string& documento) {
    if (!f || !f->RichTextBox1()) return;
    f->RichTextBox1()->ImpostaRTF({});
    f->RichTextBox1()->ImpostaRTF(documento);
}

}  // namespace

void MostraTabellaCmbElemento(FinestraRisultati* finestra, Long elemento) {
    Mostra(finestra, voci::TabellaCmbElemento(elemento));
}

void MostraRisultatiPali(FinestraRisultati* finestra, Long k) { Mostra(finestra, voci::ScriviRisultatiPali(k)); }

// The window is not used: voci::ClickGraficoPali gets the coordinates unchanged and its answer is
// returned.
bool ClickGraficoPaliFinestra(FinestraRisultati* /*finestra*/, Single x, Single y) { return voci::ClickGraficoPali(x, y); }

}  // namespace vantora::ui
