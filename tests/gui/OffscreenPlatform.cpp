// Compiled into every window test: the tests need no display, also when
// started by hand outside CTest; a platform named in the environment (xcb, to
// watch them) is kept.
#include <QByteArray>
#include <QtGlobal>

namespace {

const bool kOffscreenByDefault = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    return true;
}();

} // namespace
