// Creation and load of the main window, apart from the widgets: the order
// of the load's steps, the state they set, the first view, and the display
// check of the desktop program. Qt-free: the window hands in its widget
// steps.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/types.h"

namespace vantora::ui {

// Pixels per twip on this platform: a pixel is a logical pixel of the
// toolkit, 15 twips.
inline constexpr Integer kTwipsPerPixel = 15;

// Creation of the window: TwipsPerPixelX. (Loading the shell library and
// the common controls have no counterpart here.)
void InizializzaFinestra();

// The window's first place on a screen of the given size in pixels: 3500
// twips less high and 2500 less wide than the screen, centred.
struct GeometriaFinestra {
    double sinistra = 0, alto = 0, larghezza = 0, altezza = 0;
};
GeometriaFinestra GeometriaIniziale(double larghezzaSchermo, double altezzaSchermo);

// The widget steps of the load, called in the load's order.
struct PassiCaricamento {
    std::function<void()> DidascalieInglesi = [] {};     // Command2 "Apply", Command1 "Set reference"
    std::function<void()> PreparaTesto = [] {};          // RichTextBox1 for justified paragraphs
    std::function<void()> PreparaProprieta = [] {};      // PropertyGrid1's display option
    std::function<void()> SuperficiePianta = [] {};      // Picture1 as the plan's surface
    std::function<void()> Posiziona = [] {};             // size and place the window
    std::function<void(Long colore)> Sfondo = [](Long) {};  // Picture1's background colour
    std::function<void()> SuperficieGrafici = [] {};     // PictureGraf as the graphs' surface
    std::function<void()> CostruisciRibbon = [] {};      // icons and ribbon
};

// Form.Load: advanced commands off, panel state 0, the background flags
// and label colour from ColoreSfondo, the unit factors, the mouse-wheel
// hook, the ribbon; then the first view (the splash for a stand-alone start
// without an archive, and the caption when an archive given at start-up was
// not read; otherwise outlines, fit and caption) and, without a job, the
// soils-database names "Anonimo".
void CaricaFinestra(const PassiCaricamento& passi);

// Without any of DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM in the
// environment (`ambiente` reads a variable, nullptr or empty when unset):
// the message to print before leaving with status 1. Otherwise nothing.
std::optional<std::string> MessaggioSenzaSchermo(const std::function<const char*(const char*)>& ambiente);

// The desktop program's arguments read. Its options come first, before the
// program's command line: "--lang it|en" (the language of this run),
// "--help" or "-h" (the usage), "--version" (name and `versione`). The
// first argument that is none of them starts the program's command line,
// which is never taken for an option (a job's folder or archive stays as
// written).
struct RigaDesktop {
    // --help, --version: printed on standard output; the program then leaves
    // with status 0 without starting up or asking for a display.
    std::optional<std::string> risposta;
    // Bad usage ("--lang" without "it" or "en"): printed on standard error,
    // the usage after it; the program leaves with status 2.
    std::optional<std::string> errore;
    // --lang: English (true) or Italian (false); nothing without the option.
    std::optional<bool> inglese;
    // The program's command line, without the options before it.
    std::vector<std::string> argomenti;
};
RigaDesktop LeggiRigaDesktop(const std::vector<std::string>& argomenti, const std::string& versione);

// The desktop program's usage.
std::string UsoDesktop();

// What the desktop program prints on standard output, and then leaves with
// status 0 without starting up or asking for a display: the answer of
// "--help", "-h" or "--version" among the options (LeggiRigaDesktop).
// Nothing for any other command line.
std::optional<std::string> RispostaOpzioneInformativa(const std::vector<std::string>& argomenti,
                                                     const std::string& versione);

}  // namespace vantora::ui
