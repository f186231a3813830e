-- The loyalty points of one customer, newest first: each sales invoice
-- earns the sum of its lines' quantity x the product's points (STOKPUAN;
-- returns on purchase invoices take them back), and the points given or
-- taken by hand (tb_puanhareket) come as they were entered. Documents that
-- earn nothing are left out.
-- PARAM @CARIKOD text
SELECT p.TARIH AS TARIH, p.BELGE_NO AS BELGE_NO, p.ACIKLAMA AS ACIKLAMA, p.PUAN AS PUAN
FROM (SELECT f.TARIH                                            AS TARIH,
             f.FATIRS_NO                                        AS BELGE_NO,
             CASE f.FTIRSIP WHEN '1' THEN 'SATIŞ FATURASI PUANI' ELSE 'İADE FATURASI PUANI' END AS ACIKLAMA,
             ROUND(SUM(h.STHAR_GCMIK * s.STOKPUAN) * CASE f.FTIRSIP WHEN '1' THEN 1 ELSE -1 END, 2) AS PUAN,
             f.INCKEYNO                                         AS SIRA
      FROM TBLFATUIRS f
      JOIN TBLSTHAR h ON h.FISNO = f.FATIRS_NO AND h.STHAR_FTIRSIP = f.FTIRSIP AND h.STHAR_CARIKOD = f.CARI_KODU
                     AND h.SUBE_KODU = f.SUBE_KODU
      JOIN tb_stoksabit s ON s.stok_kodu = h.STOK_KODU
      WHERE f.CARI_KODU = @CARIKOD AND f.FTIRSIP IN ('1', '2')
      GROUP BY f.INCKEYNO
      HAVING SUM(h.STHAR_GCMIK * s.STOKPUAN) <> 0
      UNION ALL
      SELECT tarih, belge_no, aciklama, puan, id
      FROM tb_puanhareket
      WHERE cari_kod = @CARIKOD) p
ORDER BY p.TARIH DESC, p.SIRA DESC;
