-- The login check. Answers one row: SONUC and the attributes the client keeps.
--   0  logged in
--   2  the customer's terminal is not set up (no active tb_caridetay row for
--      it, or no password in the terminal's column)
--   6  unknown code, or the customer / staff member is not active
--   7  wrong password
-- A customer terminal number outside 1..12 answers no row at all (the client
-- then reports missing terminal settings). The attributes are filled only for
-- a successful login. Every login attempt (ISKONTROL off) is written to
-- tb_baglanti; its id comes back as BAGLANTIID and the logout closes it.
-- @PASS is the upper-case hex MD5 of the typed password.
-- PARAM @GIRISKODU text
-- PARAM @PASS text
-- PARAM @TERMINALNO int
-- PARAM @ISPLASIYER bool
-- PARAM @ISKONTROL bool
-- PARAM @WANIP text
-- PARAM @LANIP text
DECLARE @SONUC int = 6;
DECLARE @BULUNDU int = 0;
DECLARE @AKTIF text = 'H';
DECLARE @SIFRE text;
DECLARE @TERMINAL int = 0;
DECLARE @KULLANICITIPI int = 0;
DECLARE @CARIKOD text;
DECLARE @BAGLANTIID int = 0;

IF (IFNULL(@ISPLASIYER, 0) = 0 AND (@TERMINALNO IS NULL OR @TERMINALNO < 1 OR @TERMINALNO > 12)) RETURN;

-- Customers: the password is the terminal's own column.
IF (IFNULL(@ISPLASIYER, 0) = 0) SELECT @BULUNDU = 1, @AKTIF = AKTIF, @CARIKOD = cari_kod,
    @SIFRE = CASE @TERMINALNO WHEN 1 THEN sifre1 WHEN 2 THEN sifre2 WHEN 3 THEN sifre3 WHEN 4 THEN sifre4
                              WHEN 5 THEN sifre5 WHEN 6 THEN sifre6 WHEN 7 THEN sifre7 WHEN 8 THEN sifre8
                              WHEN 9 THEN sifre9 WHEN 10 THEN sifre10 WHEN 11 THEN sifre11 WHEN 12 THEN sifre12 END
    FROM tb_carisabit WHERE cari_kod = @GIRISKODU;
IF (IFNULL(@ISPLASIYER, 0) = 0) SELECT @TERMINAL = 1 FROM tb_caridetay
    WHERE cari_kod = @GIRISKODU AND terminalno = @TERMINALNO AND AKTIF = 'E';

-- Salesmen, the order desk and the other staff.
IF (IFNULL(@ISPLASIYER, 0) <> 0) SELECT @BULUNDU = 1, @AKTIF = AKTIF, @SIFRE = sifre,
    @KULLANICITIPI = KULLANICITIPI, @TERMINAL = 1
    FROM tb_plasiyer WHERE plasiyer_giris_kodu = @GIRISKODU;

SET @SONUC = CASE
    WHEN @BULUNDU = 0 OR @AKTIF <> 'E' THEN 6
    WHEN @TERMINAL = 0 OR IFNULL(@SIFRE, '') = '' THEN 2
    WHEN UPPER(@SIFRE) <> UPPER(IFNULL(@PASS, '')) THEN 7
    ELSE 0 END;

IF (IFNULL(@ISKONTROL, 0) = 0) INSERT INTO tb_baglanti (KULLANICI_KODU, CARI_KOD, TERMINALNO, ISPLASIYER, WANIP, LANIP, SONUC)
    VALUES (@GIRISKODU, @CARIKOD, IFNULL(@TERMINALNO, 0), IFNULL(@ISPLASIYER, 0), @WANIP, @LANIP, @SONUC);
IF (IFNULL(@ISKONTROL, 0) = 0) SET @BAGLANTIID = last_insert_rowid();
IF (IFNULL(@ISKONTROL, 0) = 0 AND @SONUC = 0 AND @CARIKOD IS NOT NULL) UPDATE tb_caridetay
    SET SON_GIRIS = strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')
    WHERE cari_kod = @CARIKOD AND terminalno = @TERMINALNO;

SELECT @SONUC                                        AS SONUC,
       @KULLANICITIPI                                AS KULLANICITIPI,
       IFNULL(c.CARI_DURUMU, '')                     AS CARIDURUM,
       IFNULL(IFNULL(c.PLASIYER_KODU, p.PLASIYER_KODU), '') AS PLSKODU,
       IFNULL(c.IS_KARGOLIMIT, 0)                    AS IS_KARGOLIMIT,
       IFNULL(p.ISK_ISACTIVE, 0)                     AS ISK_ISACTIVE,
       IFNULL(p.ISKKISIT_ISACTIVE, 0)                AS ISKKISIT_ISACTIVE,
       IFNULL(p.ticariset_user, '')                  AS NETSISADI,
       IFNULL(p.ticariset_password, '')              AS NETSISFIFRE,
       IFNULL(p.PLSKISIT, '')                        AS PLSKISIT,
       IFNULL(p.SIPARIS_MESSAGE, 0)                  AS SIPARIS_MESSAGE,
       IFNULL(p.POS_MESSAGE, 0)                      AS POS_MESSAGE,
       IFNULL(p.ISOZELFIYAT, 0)                      AS ISOZELFIYAT,
       0                                             AS BYEDEK,
       0.0                                           AS FYEDEK,
       ''                                            AS SYEDEK,
       CASE WHEN c.cari_kod IS NOT NULL THEN 'MUSTERI' ELSE IFNULL(p.IADEYETKI, '') END AS IADEYETKI,
       @BAGLANTIID                                   AS BAGLANTIID
FROM (SELECT 1 AS BIR) o
LEFT JOIN tb_carisabit c ON @SONUC = 0 AND IFNULL(@ISPLASIYER, 0) = 0 AND c.cari_kod = @GIRISKODU
LEFT JOIN tb_plasiyer p ON @SONUC = 0 AND IFNULL(@ISPLASIYER, 0) <> 0 AND p.plasiyer_giris_kodu = @GIRISKODU;
