// A window of its own for the plan view: the picture box filling it, bound
// as the main window binds it, with the wheel hooked. Used by the tests, the
// benchmarks and the screenshots.
#pragma once

#include <QWidget>

#include "ui/planview/riquadro.h"

namespace vantora::pianta {

class FinestraPianta : public QWidget {
    Q_OBJECT
public:
    explicit FinestraPianta(QWidget* genitore = nullptr);
    ~FinestraPianta() override;
    RiquadroPianta* Picture1 = nullptr;
};

}  // namespace vantora::pianta
