-- The monthly purchase and sales notifications (forms BA and BS) with one
-- customer, or with every customer when @CARIKOD is NULL or empty: per
-- customer, month and form, how many invoices and their total without VAT.
-- Sales invoices to the customer ('1') go on the BS form, purchase invoices
-- from it (returns, '2') on the BA form. A month is listed once its total
-- reaches the notification limit @SINIR (5 000 lira). AY is the month as
-- "MM.YYYY"; the newest months come first, then customers by code.
-- PARAM @CARIKOD text = NULL
-- PARAM @SINIR float = 5000
SELECT b.CARI_KODU AS CARI_KODU, c.CARI_ISIM AS CARI_ISIM, c.VERGI_DAIRESI AS vergi_dairesi,
       c.VERGI_NO AS vergi_no, b.AY AS AY, b.BELGE_ADEDI AS BELGE_ADEDI, b.TIP AS TIP, b.NETTOPLAM AS NETTOPLAM
FROM (SELECT f.CARI_KODU                                    AS CARI_KODU,
             SUBSTR(f.TARIH, 6, 2) || '.' || SUBSTR(f.TARIH, 1, 4) AS AY,
             SUBSTR(f.TARIH, 1, 7)                          AS AYSIRA,
             CASE f.FTIRSIP WHEN '1' THEN 'BS' ELSE 'BA' END AS TIP,
             COUNT(*)                                       AS BELGE_ADEDI,
             ROUND(SUM(f.GENELTOPLAM - f.KDV), 2)           AS NETTOPLAM
      FROM TBLFATUIRS f
      WHERE f.FTIRSIP IN ('1', '2')
        AND (IFNULL(@CARIKOD, '') = '' OR f.CARI_KODU = @CARIKOD)
      GROUP BY f.CARI_KODU, SUBSTR(f.TARIH, 1, 7), f.FTIRSIP
      HAVING SUM(f.GENELTOPLAM - f.KDV) >= IFNULL(@SINIR, 5000)) b
JOIN TB_CARISABIT c ON c.CARI_KOD = b.CARI_KODU
ORDER BY b.AYSIRA DESC, b.CARI_KODU, b.TIP;
