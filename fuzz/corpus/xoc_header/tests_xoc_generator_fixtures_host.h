// header two
#ifndef H2
#define H2
int x; /* open
class CGhost : public CObject { ZT_OBJECT };
close *///class CGhost2 : public CObject { ZT_OBJECT };
class CObject
{
    ZT_OBJECT
    ZT_PROPERTY(int a WRITE setA)
    ZT_PROPERTY(int b)
};
class CHost : CObject {
    ZT_OBJECT
public channels:
    void take(const char *&s, CString &t) const;
signals:
    void sent(CString& x, char **argv);
    void ping(void);
signals:
    void pong(int);
    class CInner : public CObject { ZT_OBJECT };
};
#endif
