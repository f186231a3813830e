-- A salesman's customers connected right now: the customer logins of
-- tb_baglanti not logged out yet (CIKIS_ZAMANI NULL), newest first; the
-- salesman is the customer's own (tb_carisabit.PLASIYER_KODU; NULL: every
-- customer). UIP is the address the login came from (the outside one when
-- known), UTERM its terminal. SORGU_SAYISI counts the searches of the login
-- (TB_ARAMA.LOGINID), AKTIF_SURE is the longest active time in minutes the
-- program reported with them, UTIME is the start of the connection and
-- PERIOD its length so far as hours:minutes. The login row does not keep
-- the program's version: UVERSIYON is empty. The stand-in holds one
-- installation, so @COMPANY selects nothing.
-- PARAM @PLASIYERKODU text
-- PARAM @COMPANY text
WITH arama AS (
    SELECT LOGINID, COUNT(*) AS ADET, MAX(IFNULL(AKTIFSURE, 0)) AS AKTIF
    FROM TB_ARAMA
    GROUP BY LOGINID),
baglanti AS (
    SELECT b.*, CAST(MAX(0, (julianday(GETDATE()) - julianday(b.GIRIS_ZAMANI)) * 1440) AS INTEGER) AS DAKIKA
    FROM tb_baglanti b
    WHERE b.CIKIS_ZAMANI IS NULL AND b.ISPLASIYER = 0)
SELECT b.CARI_KOD                                        AS cari_kod,
       c.CARI_ISIM                                       AS cari_isim,
       IFNULL(NULLIF(b.WANIP, ''), b.LANIP)              AS UIP,
       b.TERMINALNO                                      AS UTERM,
       ''                                                AS UVERSIYON,
       IFNULL(a.ADET, 0)                                 AS SORGU_SAYISI,
       CAST(ROUND(IFNULL(a.AKTIF, 0), 0) AS INTEGER)     AS AKTIF_SURE,
       b.GIRIS_ZAMANI                                    AS UTIME,
       printf('%02d:%02d', b.DAKIKA / 60, b.DAKIKA % 60) AS PERIOD
FROM baglanti b
JOIN tb_carisabit c ON c.cari_kod = b.CARI_KOD
LEFT JOIN arama a   ON a.LOGINID = b.BAGLANTIID
WHERE @PLASIYERKODU IS NULL OR c.PLASIYER_KODU = @PLASIYERKODU
ORDER BY b.GIRIS_ZAMANI DESC;
