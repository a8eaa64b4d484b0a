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

}  // namespace vantora::widgets
