/* Put in front of Wine's wintab.h to make it the wintab.h that Qt's windows
 * platform plugin includes for tablet support. Debian's Qt source leaves out
 * Qt's own copy; Wine's copy (from libwine-dev, LGPL-2.1) declares the same
 * interface but uses a few macros only Wine's own headers define. */
#include <windows.h>
#ifndef WINELIB_NAME_AW
# ifdef UNICODE
#  define WINELIB_NAME_AW(func) func##W
# else
#  define WINELIB_NAME_AW(func) func##A
# endif
#endif
#ifndef DECL_WINELIB_TYPE_AW
# define DECL_WINELIB_TYPE_AW(type) typedef WINELIB_NAME_AW(type) type;
#endif
#ifndef API
# define API WINAPI
#endif
