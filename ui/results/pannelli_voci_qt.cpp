#include "ui/results/pannelli_voci_qt.h"

#include <string>

#include "ui/main/frm_main.h"
#include "ui/widgets/rich_text.h"
#include "present/results/voci/pannelli_pali.h"
#include "present/results/voci/tabella_cmb.h"

namespace vantora::ui {
namespace {

// The panel emptied, then the whole document in one assignment.
void Mostra(FrmMain* f, const std::string& documento) {
    if (!f || !f->RichTextBox1()) return;
    f->RichTextBox1()->ImpostaRTF({});
    f->RichTextBox1()->ImpostaRTF(documento);
}

}  // namespace

void MostraTabellaCmbElemento(FrmMain* finestra, Long elemento) {
    Mostra(finestra, voci::TabellaCmbElemento(elemento));
}

void MostraRisultatiPali(FrmMain* finestra, Long k) { Mostra(finestra, voci::ScriviRisultatiPali(k)); }

bool ClickGraficoPaliFinestra(FrmMain* /*finestra*/, Single x, Single y) { return voci::ClickGraficoPali(x, y); }

}  // namespace vantora::ui
