/*
 * A marked class two namespaces deep, with two bases.
 */
namespace app {
namespace gfx {
class ZT_NAVI_DLL_MAP CPanel : protected CBase, public COther
{
    ZT_OBJECT
    ZT_PROPERTY(CString title WRITE setTitle)
    ZT_PROPERTY(int width READ width)
    ZT_PROPERTY(bool on)
public channels:
    void apply(CString& s, const char *name, int **pp);
signals:
    /* One parameter: the comma sits inside the template's argument list. */
    virtual int clicked(CList<int, bool> l);
    void shown();
};
}
}
