// Encoders of the picture export: the persistent image of the plan as BMP or
// as JPEG (Qt's image writers), written through a temporary file beside the
// target.
#pragma once

#include <QImage>
#include <string>

#include "core/services.h"
#include "present/planview/esporta.h"

namespace vantora::pianta {

// The image encoded in memory ("bmp" or "jpeg"); the writer's reason on
// failure.
Esito CodificaQt(const QImage& immagine, bool jpeg, int qualita, std::string& byte);

// Writes the image as a JPEG of the quality (0..100). A failure says
// "Impossibile salvare l'immagine." with the writer's reason; an old file at
// the path stays whole.
Esito SalvaImmagineJpg(const QImage& immagine, const std::string& percorso, int qualita);

// True when Qt's JPEG writer is available.
bool JpegDisponibile();

}  // namespace vantora::pianta
