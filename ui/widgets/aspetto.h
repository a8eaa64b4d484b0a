// The look the program gives its windows whatever faces the machine holds:
// its own interface face (a face the scripts install, not the desktop's),
// and the toolkit's own texts (file and colour dialogs, standard buttons) in
// the program's language.
#pragma once

#include <QFont>
#include <QString>

namespace vantora::widgets {

// The face the windows are laid out for: DejaVu Sans at 9 points.
inline constexpr const char* kFamigliaInterfaccia = "DejaVu Sans";
inline constexpr double kPuntiInterfaccia = 9.0;
QFont CarattereInterfaccia();

// Makes CarattereInterfaccia the application's font, and gives the scroll
// bars a thumb that stands out from its groove. Needs the application.
void ImpostaCarattereInterfaccia();

// The toolkit's texts in Italian (its Italian translations loaded) or in
// English (none), and the program's default locale in that language (the
// names of file types in the file dialog). False when the Italian
// translations are not installed: the toolkit then stays in English.
bool ImpostaLinguaToolkit(bool inglese);
// The language ImpostaLinguaToolkit set last (English until it is called).
bool LinguaToolkitInglese();

// Before the application exists: the dates the toolkit writes (the file
// dialog's modification dates) in the program's language, whatever the
// regional dates. The regional numbers, measures and texts stay as the
// environment gives them.
void ImpostaDateToolkit(bool inglese);

// The folder the toolkit's translations are read from.
QString CartellaTraduzioniToolkit();

// The toolkit's own settings (the file dialogs' last folder, history and
// side bar, the colour dialog's custom colours: its "QtProject.conf") kept
// in the program's settings folder, beside registry.ini, as it stands now
// ($VANTORA_CONFIG_DIR...), not in the user's ~/.config. Called before a
// toolkit dialog is made, since the dialog reads them when it is made and
// writes them when it goes.
void ImpostazioniToolkitNellaCartella();

}  // namespace vantora::widgets
