#include "res/strings.h"

#include "res/resource_ids.h"

namespace res {

QString LoadResourceString(int id) {
    switch (id) {
        case kAboutMenuText: return QStringLiteral("关于 Liftview(&A)...");
        default: return QString();
    }
}

QString AboutVersionText() { return QStringLiteral("Liftview，1.0 版"); }

QString AboutCopyrightText() { return QStringLiteral("版权所有 (C) 2026 Liftview 作者"); }

}  // namespace res
