#pragma once

// The data layer's translation contexts, spelled at each call (DataLayer::tr("…")) so that
// lupdate files every text under the context it is looked up in.
#include <QCoreApplication>

namespace karvo {

struct DataLayer {
    Q_DECLARE_TR_FUNCTIONS(DataLayer)
};

struct NumberText {
    Q_DECLARE_TR_FUNCTIONS(NumberText)
};

}  // namespace karvo
