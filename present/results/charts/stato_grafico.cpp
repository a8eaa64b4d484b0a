/*
 * Keeps the scale state and the picture pointer shared by the chart code, and maps colour numbers
 * to RGB.
 */
#include "present/results/charts/stato_grafico.h"

namespace vantora::grafici {

namespace {
// Borrowed, never deleted here: reset it to nullptr before the surface is destroyed.
pianta::Superficie* pictureGraf = nullptr;
}  // namespace

StatoScalaGrafico& ScalaGrafico() {
    static StatoScalaGrafico s;
    return s;
}

pianta::Superficie* PictureGraf() { return pictureGraf; }
void ImpostaPictureGraf(pianta::Superficie* s) { pictureGraf = s; }

Long QBColor(Integer n) {
    // Indexed by colour number: the bar chart uses 10 for green and 12 for red.
    static constexpr Long kTavolozza[16] = {
        pianta::Rgb(0, 0, 0),       pianta::Rgb(0, 0, 128),     pianta::Rgb(0, 128, 0),
        pianta::Rgb(0, 128, 128),   pianta::Rgb(128, 0, 0),     pianta::Rgb(128, 0, 128),
        pianta::Rgb(128, 128, 0),   pianta::Rgb(192, 192, 192), pianta::Rgb(128, 128, 128),
        pianta::Rgb(0, 0, 255),     pianta::Rgb(0, 255, 0),     pianta::Rgb(0, 255, 255),
        pianta::Rgb(255, 0, 0),     pianta::Rgb(255, 0, 255),   pianta::Rgb(255, 255, 0),
        pianta::Rgb(255, 255, 255)};
    return n >= 0 && n <= 15 ? kTavolozza[n] : 0;
}

}  // namespace vantora::grafici
