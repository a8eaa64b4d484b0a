// The combination table and the pile panels bound to the main window: the
// document into RichTextBox1 (emptied, then the whole document in one
// assignment) and the chart into PictureGraf (through the charts' picture
// box, which CollegaGraficiRisultati binds to it).
#pragma once

#include "core/types.h"

namespace vantora::ui {

class FinestraRisultati;

// Display modes 3, 5, 7: the table of shallow element `elemento` (the
// entry ElencoMacroElementi(VoceComboX)) and its bar chart. Call after the
// chart scale (MaxRapportoElemento, ScalaGraficoRisultati, page 0).
void MostraTabellaCmbElemento(FinestraRisultati* finestra, Long elemento);

// Display modes from 20 except 35: the panel of the pile element at
// position `k` (VoceComboX) and its chart. Call after ScalaGraficiPali,
// ScalaGraficoRisultati and page 0.
void MostraRisultatiPali(FinestraRisultati* finestra, Long k);

// PictureGraf's mouse-down in display modes above 29 (x, y pixels of the
// graph area): the scale switch of the load-settlement chart. True when the
// click flipped it.
bool ClickGraficoPaliFinestra(FinestraRisultati* finestra, Single x, Single y);

}  // namespace vantora::ui
