// The program's command icons, drawn for it by QPainter: one picture per
// key, at any size (the ribbon uses 16 x 16 and 32 x 32).
#pragma once

#include <QIcon>
#include <QPixmap>
#include <string>
#include <vector>

namespace vantora::widgets {

// Every key that has a picture.
const std::vector<std::string>& ChiaviIcone();

// The picture of the key at lato x lato pixels (transparent background); a
// null pixmap for an empty or unknown key.
QPixmap ImmagineIcona(const std::string& chiave, int lato);

// The key's icon at 16 and 32 pixels; a null icon for an empty or unknown
// key (the control then has no icon).
QIcon IconaRibbon(const std::string& chiave);

}  // namespace vantora::widgets
