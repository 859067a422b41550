/*
 * Fits a rectangle to a needed size, moving its vertical and horizontal edges independently, as
 * the style bits choose.
 */
#include "hyperlink/fit_to_text_geometry.h"

namespace hyperlink {

EdgeRect FitWindowRect(const EdgeRect& window, int neededWidth, int neededHeight, int style) {
    EdgeRect r = window;
    if (style & SS_CENTERIMAGE) {
        // Height 20, need 15: d is 2, leaving 16. Need 30: d is -5, so both edges move outward.
        const int d = ((window.bottom - window.top) - neededHeight) / 2;
        r.top += d;
        r.bottom -= d;
    } else {
        r.bottom = r.top + neededHeight;
    }

    if (style & SS_CENTER) {
        const int d = ((window.right - window.left) - neededWidth) / 2;
        r.left += d;
        r.right -= d;
    } else if (style & SS_RIGHT) {
        r.left = r.right - neededWidth;
    } else {
        r.right = r.left + neededWidth;
    }
    return r;
}

}  // namespace hyperlink
