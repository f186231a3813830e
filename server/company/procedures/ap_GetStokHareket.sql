-- Every stock movement of one product in one year, oldest first, with the
-- running stock balance of that year. @YIL is the year's data source as
-- TB_STOKTABLO names it (SIRKET): the stand-in keeps all years in the one
-- movement table and takes the year the source stands for, so a source the
-- table does not list gives no rows. @SUBEKODU 0 (or none) takes every
-- branch, any other value that branch only. @PLASIYERKODU names the asking
-- salesman and narrows nothing: goods coming in carry no salesman, and the
-- running balance needs every line.
--   CLC_GIRIS_MIK, CLC_CIKIS_MIK  the line's quantity on the side its
--                                 STHAR_GCKOD names ('G' in, else out)
--   BAKIYE                        in minus out of the line
--   YBAKIYE                       the year's balance after the line
--   KDVLI                         net price with VAT, to the kuruş
--   ACIKLAMA                      the other party: account code and name
--   STHAR_SATISK1                 the first discount rate (STHAR_SATISK)
-- @CARIKOD (the stand-in's own, for ap_GetCariStokHareket) keeps the lines
-- with that one account only, the running balance following them.
-- PARAM @STOKKODU text
-- PARAM @SUBEKODU int = 0
-- PARAM @YIL text
-- PARAM @PLASIYERKODU text = NULL
-- PARAM @CARIKOD text = NULL
DECLARE @YILNO int;
SELECT @YILNO = YIL FROM TB_STOKTABLO WHERE SIRKET = @YIL;
SELECT h.STHAR_TARIH                                          AS STHAR_TARIH,
       h.FISNO                                                AS FISNO,
       h.STHAR_HTUR                                           AS STHAR_HTUR,
       h.STHAR_NF                                             AS STHAR_NF,
       ROUND(h.STHAR_NF * (1 + h.STHAR_KDV / 100.0), 2)       AS KDVLI,
       h.STHAR_DOVTIP                                         AS STHAR_DOVTIP,
       h.STHAR_DOVFIAT                                        AS STHAR_DOVFIAT,
       h.SUBE_KODU                                            AS SUBE_KODU,
       h.DEPO_KODU                                            AS DEPO_KODU,
       h.GIRIS                                                AS CLC_GIRIS_MIK,
       h.CIKIS                                                AS CLC_CIKIS_MIK,
       SUM(h.GIRIS - h.CIKIS) OVER (ORDER BY h.STHAR_TARIH, h.INCKEYNO
                                    ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS YBAKIYE,
       h.GIRIS - h.CIKIS                                      AS BAKIYE,
       TRIM(IFNULL(h.STHAR_CARIKOD, '') || ' ' || IFNULL(c.CARI_ISIM, '')) AS ACIKLAMA,
       h.STHAR_GCKOD                                          AS STHAR_GCKOD,
       h.STHAR_GCMIK                                          AS STHAR_GCMIK,
       h.STHAR_BF                                             AS STHAR_BF,
       h.STHAR_KDV                                            AS STHAR_KDV,
       h.PLASIYER_KODU                                        AS PLASIYER_KODU,
       h.STHAR_ACIKLAMA                                       AS STHAR_ACIKLAMA,
       h.IRSALIYE_NO                                          AS IRSALIYE_NO,
       h.IRSALIYE_TARIH                                       AS IRSALIYE_TARIH,
       h.STHAR_SATISK                                         AS STHAR_SATISK1,
       h.STHAR_SATISK2                                        AS STHAR_SATISK2,
       h.STRA_SATISK3                                         AS STRA_SATISK3,
       h.STRA_SATISK4                                         AS STRA_SATISK4,
       h.STRA_SATISK5                                         AS STRA_SATISK5,
       h.STRA_SATISK6                                         AS STRA_SATISK6,
       h.STHAR_MALFISK                                        AS STHAR_MALFISK,
       h.STHAR_ODEGUN                                         AS STHAR_ODEGUN,
       h.S_YEDEK2                                             AS S_YEDEK2,
       h.STHAR_CARIKOD                                        AS STHAR_CARIKOD,
       h.STOK_KODU                                            AS STOK_KODU
FROM (SELECT t.*,
             CASE WHEN t.STHAR_GCKOD = 'G' THEN t.STHAR_GCMIK ELSE 0.0 END AS GIRIS,
             CASE WHEN t.STHAR_GCKOD = 'G' THEN 0.0 ELSE t.STHAR_GCMIK END AS CIKIS
      FROM TBLSTHAR t
      WHERE t.STOK_KODU = @STOKKODU
        AND @YILNO IS NOT NULL
        AND t.STHAR_TARIH >= printf('%04d-01-01', @YILNO)
        AND t.STHAR_TARIH < printf('%04d-01-01', @YILNO + 1)
        AND (IFNULL(@SUBEKODU, 0) = 0 OR t.SUBE_KODU = @SUBEKODU)
        AND (@CARIKOD IS NULL OR t.STHAR_CARIKOD = @CARIKOD)) h
LEFT JOIN TBLCASABIT c ON c.CARI_KOD = h.STHAR_CARIKOD
ORDER BY h.STHAR_TARIH, h.INCKEYNO;
