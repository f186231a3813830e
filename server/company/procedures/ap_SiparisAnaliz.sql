-- The orders of a salesman's customers placed between two days, both whole
-- days (either end NULL: open), newest first; deleted orders ('S') are left
-- out. The salesman is the customer's own (tb_carisabit.PLASIYER_KODU);
-- @PLASIYERKODU NULL lists every salesman's customers. KOD1 is the
-- customer's sales region. SEVKTIPI tells how urgently the order is to be
-- shipped: 'A' (urgent) when the order's message asks for an urgent
-- dispatch ("acil"), 'N' (normal) otherwise. IS_NOT is 'E' when a line of
-- the order carries a note, else 'H'.
-- PARAM @PLASIYERKODU text
-- PARAM @BASLANGIC date
-- PARAM @BITIS date
SELECT c.KOD1                    AS KOD1,
       s.siparis_no              AS siparis_no,
       c.PLASIYER_KODU           AS PLSKODU,
       s.cari_kodu               AS cari_kod,
       c.CARI_ISIM               AS cari_isim,
       c.IL                      AS IL,
       c.ILCE                    AS ILCE,
       s.tarih                   AS tarih,
       CASE WHEN lower(IFNULL(s.siparis_not, '')) LIKE '%acil%' THEN 'A' ELSE 'N' END AS SEVKTIPI,
       s.SEVKFIRMA               AS SEVKFIRMA,
       s.entegre_no              AS entegre_no,
       s.onaylanmis              AS onaylanmis,
       s.plasiyermi              AS plasiyermi,
       s.plasiyer_kodu           AS plasiyer_kodu,
       s.genel_toplam            AS genel_toplam,
       s.siparis_not             AS siparis_not,
       CASE WHEN EXISTS (SELECT 1 FROM tb_siparisdetay d
                         WHERE d.siparis_no = s.siparis_no AND IFNULL(d.sp_not, '') <> '')
            THEN 'E' ELSE 'H' END AS IS_NOT,
       s.siparis_yanit           AS siparis_yanit
FROM tb_siparis s
JOIN tb_carisabit c ON c.cari_kod = s.cari_kodu
WHERE s.onaylanmis <> 'S'
  AND (@PLASIYERKODU IS NULL OR c.PLASIYER_KODU = @PLASIYERKODU)
  AND (@BASLANGIC IS NULL OR substr(s.tarih, 1, 10) >= substr(@BASLANGIC, 1, 10))
  AND (@BITIS IS NULL OR substr(s.tarih, 1, 10) <= substr(@BITIS, 1, 10))
ORDER BY s.siparis_no DESC;
